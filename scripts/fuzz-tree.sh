# Sourced by scripts/test.sh and fuzz/run.sh: the CMake settings of a clang tree that
# builds the libFuzzer harnesses (AddressSanitizer, UndefinedBehaviorSanitizer, the
# fuzzer's coverage instrumentation on the layers under the harnesses). The test
# command builds its tests in such a tree too, so CI compiles the layers once.
# -O1 keeps the harnesses fast; assertions stay on (Debug).
fuzz_tree_config=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g" -DCMAKE_CXX_COMPILER=clang++-14
  -DSTAGIO_SANITIZE=address,undefined -DSTAGIO_BUILD_FUZZ=ON)
