# Velmora Player. `make run` plays the album, `make check` runs every test; both install what
# is missing first (as root, from Debian's archive).
BUILD ?= build
ALBUM ?=
JOBS ?= $(shell nproc)

.PHONY: all deps build player run check unit clean dist deb install uninstall maker maker-serve

all: build

deps:
	tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DALBUM="$(ALBUM)" -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j$(JOBS)

# make player ALBUM=folder: a player around
# a band's own folder, in the band's names, with its web addresses (see README).
player: build
	@. "$(abspath $(BUILD))/release.env" && echo "player: $$PLAYER_TITLE, $$PLAYER_EXE"

run: build
	tools/run-player.sh $(BUILD)

check: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# The native unit tests alone: quick, no Wine.
unit: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS) -R '^(unit|album|asan)\.'

clean:
	rm -rf $(BUILD)

# What a listener gets: dist/ with the player, a short text and checksums.
dist: build
	tools/dist/dist.sh $(BUILD)/release.env dist

# A Debian package for listeners, in dist/: the player, its command under Wine, the menu entry.
deb: build
	tools/dist/deb.sh $(BUILD)/release.env dist

# The release's command and a menu entry; PREFIX and DESTDIR as usual.
PREFIX ?= /usr/local
install: build
	tools/dist/install.sh $(BUILD)/release.env $(PREFIX) $(DESTDIR)

uninstall:
	tools/dist/uninstall.sh $(BUILD)/release.env $(PREFIX) $(DESTDIR)

# The audio engine's benchmark under Wine (not a test): load time against its floor, and the
# peak memory of a song switch. BENCH_ROUNDS=3 for a shorter run (default 5).
.PHONY: bench bench-startup
bench: build
	tools/bench.sh $(BUILD) $(BENCH_ROUNDS)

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
