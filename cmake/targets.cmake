# The kinds of target that the project is made of. Each takes its sources from its own folder.

function(folder_sources result)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.def)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Test builds parse the platform's and the standard library's headers once. Release builds do not,
# and so prove that every file includes what it uses.
function(use_precompiled_headers target provider)
    if(MAVEK_TESTS)
        target_precompile_headers(${target} REUSE_FROM ${provider})
    endif()
endfunction()

# Lets the target, and whatever links it, include "<this folder>/file.h". Only this folder becomes
# visible, so an include that points up the layers fails to build.
function(expose_folder target)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(root ${PROJECT_BINARY_DIR}/layers/${target})
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# mavek_layer(<name> [SOURCES <file>...] [LINKS <target>...]): a static library.
function(mavek_layer name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    if(NOT ARG_SOURCES)
        folder_sources(ARG_SOURCES)
    endif()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC contracts ${ARG_LINKS})
    expose_folder(${name})
    use_precompiled_headers(${name} product_headers)
endfunction()

# Compiles the resource scripts of resources/<folder> into the target.
function(mavek_resources target folder)
    file(GLOB scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/${folder}/*.rc)
    target_sources(${target} PRIVATE ${scripts})
    target_include_directories(${target} PRIVATE
        $<$<COMPILE_LANGUAGE:RC>:${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}>)
endfunction()

# mavek_library(<file name> [INTO <folder>] [RESOURCES <folder>] [SOURCES <file>...]
#               [LINKS <target>...]): a DLL, placed in the program folder unless INTO names another.
# The target is named after the file, without its extension.
function(mavek_library file)
    cmake_parse_arguments(ARG "" "INTO;RESOURCES" "SOURCES;LINKS" ${ARGN})
    cmake_path(GET file STEM name)
    cmake_path(GET file EXTENSION extension)
    if(NOT ARG_SOURCES)
        folder_sources(ARG_SOURCES)
    endif()
    if(NOT ARG_INTO)
        set(ARG_INTO ${PROGRAM_FOLDER})
    endif()
    add_library(${name} SHARED ${ARG_SOURCES} $<TARGET_OBJECTS:library_unload>)
    set_target_properties(${name} PROPERTIES
        PREFIX "" SUFFIX ${extension} DEFINE_SYMBOL "" RUNTIME_OUTPUT_DIRECTORY ${ARG_INTO})
    target_link_libraries(${name} PRIVATE contracts ${ARG_LINKS})
    use_precompiled_headers(${name} product_headers)
    if(ARG_RESOURCES)
        mavek_resources(${name} ${ARG_RESOURCES})
    endif()
endfunction()

function(add_test_program target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;NEEDS" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS *.cpp)
    endif()
    add_executable(${target} ${ARG_SOURCES})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
    target_link_libraries(${target} PRIVATE ${ARG_LINKS} test_support)
    use_precompiled_headers(${target} test_headers)
    if(ARG_NEEDS)
        add_dependencies(${target} ${ARG_NEEDS})
    endif()
endfunction()

# mavek_tests(<name> [ALONE] [SOURCES <file>...] [LINKS <target>...] [NEEDS <target>...]):
# the test program <name>_tests. NEEDS names what it loads at run time. Programs run side by side,
# except those marked ALONE: they keep real time, or use the focus, the pointer or the whole editor.
function(mavek_tests name)
    cmake_parse_arguments(ARG "ALONE" "" "" ${ARGN})
    add_test_program(${name}_tests ${ARG_UNPARSED_ARGUMENTS})
    set_property(GLOBAL APPEND_STRING PROPERTY TEST_PROGRAMS "${name} $<BOOL:${ARG_ALONE}>\n")
endfunction()

# mavek_bench(<name> [SOURCES <file>...] [LINKS <target>...] [NEEDS <target>...]): the benchmark
# <name>_bench. Test builds compile it, so that it keeps up with the code; ./dev bench runs it.
function(mavek_bench name)
    add_test_program(${name}_bench ${ARGN})
    target_link_libraries(${name}_bench PRIVATE bench_support)
    add_dependencies(benches ${name}_bench)
    set_property(GLOBAL APPEND_STRING PROPERTY BENCH_PROGRAMS "${name}\n")
endfunction()
