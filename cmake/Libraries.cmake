find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(BACKENDS REQUIRED bullet sdl2 glesv2 egl openal freetype2 stb)

# What every part of the project may use.
add_library(common INTERFACE)
target_include_directories(common INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(common INTERFACE GLM_FORCE_CTOR_INIT)
target_link_libraries(common INTERFACE fmt::fmt glm::glm nlohmann_json::nlohmann_json)

# What only src/platform may use.
add_library(backends INTERFACE)
target_include_directories(backends SYSTEM INTERFACE ${BACKENDS_INCLUDE_DIRS})
target_link_libraries(backends INTERFACE ${BACKENDS_LINK_LIBRARIES})

set(PRECOMPILED_HEADERS
    <algorithm> <array> <chrono> <cmath> <coroutine> <cstdint> <cstring> <deque> <filesystem> <functional> <map>
    <memory> <numeric> <optional> <ranges> <set> <span> <stdexcept> <stop_token> <string> <string_view>
    <unordered_map> <unordered_set> <utility> <variant> <vector> <fmt/core.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
add_library(precompiled OBJECT cmake/Empty.cpp)
target_link_libraries(precompiled PRIVATE common)
target_precompile_headers(precompiled PRIVATE ${PRECOMPILED_HEADERS})
