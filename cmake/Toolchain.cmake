set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Cuts depend on evaluation order and on NaN comparisons: no contraction, no fast-math.
add_compile_options(-ffp-contract=off -fno-math-errno -pthread)
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
# g++ 12 reports these from inside std::string and std::vector on correct code.
add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-restrict$<SEMICOLON>-Wno-maybe-uninitialized>)
add_link_options(-pthread)

set(RUBBLEFIELD_SANITIZERS "" CACHE STRING "Value of -fsanitize=, or empty")
if(RUBBLEFIELD_SANITIZERS)
  add_compile_options(-fsanitize=${RUBBLEFIELD_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${RUBBLEFIELD_SANITIZERS})
endif()

# These settings let checkouts in different folders share one cache, precompiled headers included.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime CCACHE_DEPEND=1 ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD AND NOT RUBBLEFIELD_SANITIZERS)
  add_link_options(-fuse-ld=mold)
elseif(RUBBLEFIELD_SANITIZERS)
  add_link_options(-fuse-ld=gold)
endif()
