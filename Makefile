# Velmora Player. `make run` plays the album, `make check` runs every test; both install what
# is missing first (as root, from Debian's archive).
BUILD ?= build
ALBUM ?=
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 300
MAKER_PORT ?= 0
PREFIX ?= /usr/local

# What a person gives make, on its command line or in the environment, is text: a folder named
# '$(shell …)' or '$$x' is that folder. make would expand it wherever it is used (its export
# included), so each is taken as written, once; the recipes read the names from the environment,
# quoted ("$$BUILD"), never as shell text.
NAMES := ALBUM SOCIAL_PAGE PLAYER_PAGE BUILD PREFIX DESTDIR
NUMBERS := JOBS TEST_JOBS FUZZ_SECONDS MAKER_PORT BENCH_ROUNDS
GIVEN := $(foreach v,$(NAMES) $(NUMBERS),$(if $(filter command line environment,$(origin $v)),$v))
$(foreach v,$(GIVEN),$(eval override $v := $$(value $v)))
# A number of jobs, seconds, rounds or a port: digits, at least one, or make stops and says which.
notDigits = $(subst 0,,$(subst 1,,$(subst 2,,$(subst 3,,$(subst 4,,$(subst 5,,$(subst 6,,$(subst 7,,$(subst 8,,$(subst 9,,$1))))))))))
$(foreach v,$(filter $(NUMBERS),$(GIVEN)),$(if $(if $(value $v),$(call notDigits,$(subst $() ,x,$(value $v))),empty),\
  $(error $v='$(value $v)' is not a number: give digits only, as in $v=4)))
# Tests side by side: one more than JOBS. A Wine test spends a quarter of its time waiting on a
# window or on sound played at its own pace, which on few cores nothing else fills (under QEMU on
# 2 cores: 76% busy with two tests at once, 90% with three); on 8, twelve at once only made each
# test longer. The Wine rig has a stage for each, up to eight.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) + 1 )))

.PHONY: all deps build player run check check-qemu unit fuzz clean dist deb install uninstall maker maker-serve

all: build

deps:
	tools/install-deps.sh

# A band's folder and addresses, and the build's folder, reach the scripts through the
# environment, never as shell text; and not through MAKEFLAGS, whence every make beneath this
# one (cmake's) would take them as its own command line's, and expand them.
export $(NAMES) JOBS TEST_JOBS
MAKEOVERRIDES :=

# Every date a build writes (the Debian package's, above all) is the last commit's, so that two
# builds of one commit give the same bytes; a SOURCE_DATE_EPOCH given is kept.
ifndef SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH := $(shell tools/shell/source-date.sh)
endif
export SOURCE_DATE_EPOCH

build: deps
	cmake -S . -B "$$BUILD" -DCMAKE_BUILD_TYPE=Release
	cmake --build "$$BUILD" -j$(JOBS)

# make player ALBUM=folder [SOCIAL_PAGE=https://... PLAYER_PAGE=http://...]: a player around
# a band's own folder, in the band's names, with its web addresses (see docs/bands.md), written into a
# copy of the once-built player: build/players/<release-name>.exe.
player: deps
	tools/run/player.sh make "$$BUILD"

# run, dist, deb, install and uninstall act on ALBUM's player when ALBUM is given, else on the
# last one make player made, else on the EP's.
run: deps
	release=$$(tools/run/player.sh release "$$BUILD") && tools/run/run-player.sh "$$BUILD" "$$release"

# Ends with the ten longest tests, whether the tests passed or not.
check: build
	status=0; ctest --test-dir "$$BUILD" --output-on-failure -j$(TEST_JOBS) || status=$$?; \
	  tests/longest-tests.sh "$$BUILD" 10; exit $$status

# make check as on a machine whose kernel runs no 32-bit code, every 32-bit program through QEMU
# (tools/wine/under-qemu.sh), from one that runs them natively: both kinds must pass.
check-qemu: build
	tools/install-deps.sh --qemu
	tools/wine/under-qemu.sh $(MAKE) check

# The native unit tests alone: quick, no Wine.
unit: build
	ctest --test-dir "$$BUILD" --output-on-failure -j$(JOBS) -R '^(unit|album|asan)\.'

# The fuzz target over the song bytes the player reads itself, for FUZZ_SECONDS (default 300);
# make check runs it for a few seconds.
fuzz: build
	cmake -S . -B "$$BUILD" -DFUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build "$$BUILD" --target fuzz

clean:
	rm -rf "$$BUILD"

# What a listener gets: dist/ with the player, a short text and checksums.
dist: deps
	release=$$(tools/run/player.sh release "$$BUILD") && tools/dist/dist.sh "$$release" dist

# A Debian package for listeners, in dist/: the player, its command under Wine, the menu entry.
deb: deps
	release=$$(tools/run/player.sh release "$$BUILD") && tools/dist/deb.sh "$$release" dist

# The release's command and a menu entry; PREFIX and DESTDIR as usual.
install: deps
	release=$$(tools/run/player.sh release "$$BUILD") && tools/dist/install.sh "$$release" "$$PREFIX" "$$DESTDIR"

uninstall:
	release=$$(tools/run/player.sh release "$$BUILD") && tools/dist/uninstall.sh "$$release" "$$PREFIX" "$$DESTDIR"

# The benchmarks (not tests: make check runs each once, briefly, as bench.*.smoke, to see that it
# still runs and gives its figures). make bench runs them all in turn; each has a target of its
# own. BENCH_ROUNDS: how many rounds each repeats (default 5 for the audio one, 30 for start-up,
# 3 for the maker page).
# bench-audio: the audio engine under Wine, its load time against its floor and the peak memory
# of a song switch.
BENCH_AUDIO = tools/bench/audio-bench.sh "$$BUILD" $(BENCH_ROUNDS)
# bench-player: make player on a band's folder of five 3-minute songs, from nothing prepared,
# then unchanged.
BENCH_PLAYER = tools/bench/player-bench.sh "$$BUILD"
# bench-startup: the player's start-up time under Wine against an empty window's.
BENCH_STARTUP = tools/bench/startup-bench.sh "$$BUILD" $(BENCH_ROUNDS)
# bench-maker: the maker page in Chromium, Firefox and WebKit, five 3-minute songs to the .exe read
# back, each engine's ratio to Chromium's, the page's thread kept busy, its time to interactive,
# its weight.
BENCH_MAKER = node maker/browser/bench.js "$$BUILD"/maker "$$BUILD"/albums/band-folder 180 $(or $(BENCH_ROUNDS),3)

.PHONY: bench bench-audio bench-player bench-startup bench-maker
bench: build
	$(BENCH_AUDIO)
	$(BENCH_PLAYER)
	$(BENCH_STARTUP)
	$(BENCH_MAKER)
bench-audio: build
	$(BENCH_AUDIO)
bench-player: build
	$(BENCH_PLAYER)
bench-startup: build
	$(BENCH_STARTUP)
bench-maker: build
	$(BENCH_MAKER)

# Player Maker: the page where a band makes its player in a web browser, in dist/maker/ with the
# template player beside it; maker-serve serves it on 127.0.0.1 (MAKER_PORT, default any free).
maker: build
	node maker/build.js dist/maker "$$BUILD"/windows/player-template.exe

maker-serve: maker
	node maker/serve.js dist/maker $(MAKER_PORT)
