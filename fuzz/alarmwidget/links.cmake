# The counter takes the size of its picture, which it finds under the program folder's Skin.
target_compile_definitions(${fuzz_target} PRIVATE KORVANE_FUZZ_PROGRAM_DIR="${CMAKE_SOURCE_DIR}/resources")
