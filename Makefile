# Velmora Player. `make run` plays the album, `make check` runs every test; both install what
# is missing first (as root, from Debian's archive).
BUILD ?= build
ALBUM ?=
JOBS ?= $(shell nproc)

.PHONY: all deps build player run check unit clean dist deb install uninstall maker maker-serve

all: build

deps:
	tools/install-deps.sh

# A band's folder and addresses reach the scripts through the environment, never as shell text.
export ALBUM SOCIAL_PAGE PLAYER_PAGE JOBS

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j$(JOBS)

# make player ALBUM=folder [SOCIAL_PAGE=https://... PLAYER_PAGE=http://...]: a player around
# a band's own folder, in the band's names, with its web addresses (see README), written into a
# copy of the once-built player: build/players/<release-name>.exe.
player: deps
	tools/player.sh make $(BUILD)

# run, dist, deb, install and uninstall act on ALBUM's player when ALBUM is given, else on the
# last one make player made, else on the EP's.
run: deps
	release=$$(tools/player.sh release $(BUILD)) && tools/run-player.sh $(BUILD) "$$release"

check: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# The native unit tests alone: quick, no Wine.
unit: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS) -R '^(unit|album|asan)\.'

clean:
	rm -rf $(BUILD)

# What a listener gets: dist/ with the player, a short text and checksums.
dist: deps
	release=$$(tools/player.sh release $(BUILD)) && tools/dist/dist.sh "$$release" dist

# A Debian package for listeners, in dist/: the player, its command under Wine, the menu entry.
deb: deps
	release=$$(tools/player.sh release $(BUILD)) && tools/dist/deb.sh "$$release" dist

# The release's command and a menu entry; PREFIX and DESTDIR as usual.
PREFIX ?= /usr/local
install: deps
	release=$$(tools/player.sh release $(BUILD)) && tools/dist/install.sh "$$release" $(PREFIX) $(DESTDIR)

uninstall:
	release=$$(tools/player.sh release $(BUILD)) && tools/dist/uninstall.sh "$$release" $(PREFIX) $(DESTDIR)

# The audio engine's benchmark under Wine (not a test): load time against its floor, and the
# peak memory of a song switch. BENCH_ROUNDS=3 for a shorter run (default 5).
.PHONY: bench bench-startup
bench: build
	tools/bench.sh $(BUILD) $(BENCH_ROUNDS)
	tools/player-bench.sh $(BUILD)

# The player's start-up time against an empty window's (not a test).
bench-startup: build
	tools/startup-bench.sh $(BUILD)

# Player Maker: the page where a band makes its player in a web browser, in dist/maker/ with the
# template player beside it; maker-serve serves it on 127.0.0.1 (MAKER_PORT, default any free).
maker: build
	node maker/build.js dist/maker $(BUILD)/windows/player-template.exe

MAKER_PORT ?= 0
maker-serve: maker
	node maker/serve.js dist/maker $(MAKER_PORT)

# The maker page's benchmark in headless Chromium (not a test): five 3-minute songs to a
# downloaded .exe, the page's time to interactive, its weight. BENCH_ROUNDS as for make bench.
.PHONY: bench-maker
bench-maker: build
	node maker/browser/bench.js $(BUILD)/maker $(BUILD)/albums/band-folder 180 $(or $(BENCH_ROUNDS),3)
