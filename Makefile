# Velmora Player. `make run` plays the album, `make check` runs every test; both install what
# is missing first (as root, from Debian's archive).
BUILD ?= build
ALBUM ?=
JOBS ?= $(shell nproc)

.PHONY: all deps build player run check unit clean dist install uninstall

all: build

deps:
	tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DALBUM="$(ALBUM)" -DCMAKE_BUILD_TYPE=Release \
	  $(if $(SOCIAL_PAGE),-DSOCIAL_PAGE_ADDRESS="$(SOCIAL_PAGE)") $(if $(PLAYER_PAGE),-DPLAYER_PAGE_ADDRESS="$(PLAYER_PAGE)")
	cmake --build $(BUILD) -j$(JOBS)

# make player ALBUM=folder [SOCIAL_PAGE=https://... PLAYER_PAGE=http://...]: a player around
# any album folder, with the band's own web addresses (see README).
player: build
	@echo "player: $(BUILD)/windows/velmora-player.exe"

run: build
	tools/run-player.sh $(BUILD)

check: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# The native unit tests alone: quick, no Wine.
unit: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS) -R '^(unit|album)\.'

clean:
	rm -rf $(BUILD)

# What a listener gets: dist/ with the player, a short text and checksums.
dist: build
	tools/dist/dist.sh $(BUILD)/windows/velmora-player.exe dist

# The velmora-player command and a menu entry; PREFIX and DESTDIR as usual.
PREFIX ?= /usr/local
install: build
	tools/dist/install.sh $(BUILD)/windows/velmora-player.exe $(PREFIX) $(DESTDIR)

uninstall:
	tools/dist/uninstall.sh $(PREFIX) $(DESTDIR)

# The audio engine's benchmark under Wine (not a test): load time against its floor, and the
# peak memory of a song switch. BENCH_ROUNDS=3 for a shorter run (default 5).
.PHONY: bench bench-startup
bench: build
	tools/bench.sh $(BUILD) $(BENCH_ROUNDS)

# The player's start-up time against an empty window's (not a test).
bench-startup: build
	tools/startup-bench.sh $(BUILD)
