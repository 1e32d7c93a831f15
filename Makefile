# The front door. `make run` and `make test` do everything on a fresh Debian machine.
.PHONY: all deps build run test bench fuzz clean format screenshots

JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
FUZZ_DIR := build/fuzz

all: build

deps:
	@./scripts/install-deps.sh

$(RELEASE_DIR)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUELLAN_TESTS=OFF

# The two programs and the sample world's data folder beside them.
build: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target quellan3 quellan3_directx sample_data

# The program looks for "Quellan 3 Files" in the current directory.
run: build
	cd $(RELEASE_DIR) && ./"Quellan 3"

$(TEST_DIR)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
	  -DQUELLAN_SANITIZE=ON -DQUELLAN_BENCH=OFF

test: deps $(TEST_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

# The README's pictures (docs/*.png): the play-through test writes them as it plays.
screenshots: deps $(TEST_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(JOBS) --target test_playthrough
	mkdir -p docs
	$(TEST_DIR)/tests/playthrough/test_playthrough --screenshots=$(CURDIR)/docs

bench: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	@for b in $(RELEASE_DIR)/bench/*_bench; do echo "== $$b"; "$$b"; done

# Long fuzzing runs by hand: make fuzz TARGET=tokenizer SECONDS=300 (with the target's
# dictionary when the build writes one)
TARGET ?= tokenizer
SECONDS ?= 300
fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQUELLAN_FUZZ=ON -DQUELLAN_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_$(TARGET)
	mkdir -p $(FUZZ_DIR)/corpus_$(TARGET)
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $(CURDIR)/$(FUZZ_DIR)/tests/fuzz/fuzz_$(TARGET) \
	  $$(dict=$(FUZZ_DIR)/tests/fuzz/$(TARGET).dict; test -f $$dict && echo -dict=$$dict) \
	  -max_total_time=$(SECONDS) $(CURDIR)/$(FUZZ_DIR)/corpus_$(TARGET) $(CURDIR)/tests/fuzz/corpus/$(TARGET)

format:
	find src tests tools bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
