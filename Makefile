# Velmora Player. `make run` plays the album, `make check` runs every test; both install what
# is missing first (as root, from Debian's archive).
BUILD ?= build
ALBUM ?=
JOBS ?= $(shell nproc)

.PHONY: all deps build player run check unit clean dist deb install uninstall

all: build

deps:
	tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DALBUM="$(ALBUM)" -DCMAKE_BUILD_TYPE=Release \
	  $(if $(SOCIAL_PAGE),-DSOCIAL_PAGE_ADDRESS="$(SOCIAL_PAGE)") $(if $(PLAYER_PAGE),-DPLAYER_PAGE_ADDRESS="$(PLAYER_PAGE)")
	cmake --build $(BUILD) -j$(JOBS)

# make player ALBUM=folder [SOCIAL_PAGE=https://... PLAYER_PAGE=http://...]: a player around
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

# The benchmarks under Wine (not tests: make check only runs each once, briefly, as
# bench.*.smoke). make bench: the audio engine's load time against its floor, and the peak memory
# of a song switch; BENCH_ROUNDS=3 for a shorter run (default 5).
.PHONY: bench bench-startup
bench: build
	tools/bench.sh $(BUILD) $(BENCH_ROUNDS)

# The player's start-up time against an empty window's; BENCH_ROUNDS rounds (default 30).
bench-startup: build
	tools/startup-bench.sh $(BUILD) $(BENCH_ROUNDS)
