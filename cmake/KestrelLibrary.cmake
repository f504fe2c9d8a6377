# kestrel_library(NAME [QT] SOURCES file... [PUBLIC target...] [PRIVATE target...])
#
# A library of the project, kestrel_NAME with the alias kestrel::NAME: C++20, the project's root as
# its include folder, and the project's warnings. QT: a library of windows, compiled from Qt's
# compiled headers.
function(kestrel_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "" "SOURCES;PUBLIC;PRIVATE")
    add_library(kestrel_${name} ${arg_SOURCES})
    add_library(kestrel::${name} ALIAS kestrel_${name})
    target_include_directories(kestrel_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_features(kestrel_${name} PUBLIC cxx_std_20)
    kestrel_project_warnings(kestrel_${name})
    target_link_libraries(kestrel_${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    if(arg_QT)
        kestrel_use_compiled_headers(kestrel_${name} kestrel_qt_headers)
    else()
        set_target_properties(kestrel_${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    endif()
endfunction()

# kestrel_executable(NAME SOURCES file... [LINK target...] [COMPILED_HEADERS headers])
#
# A program of the project, tests and benchmarks included, made as kestrel_library makes a
# library: C++20, the project's root as its include folder, the project's warnings, linked with
# the given targets. COMPILED_HEADERS: its files start from the headers compiled as headers
# (kestrel_compiled_headers); a program without them gets no Qt code generation.
function(kestrel_executable name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "COMPILED_HEADERS" "SOURCES;LINK")
    add_executable(${name} ${arg_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_features(${name} PRIVATE cxx_std_20)
    kestrel_project_warnings(${name})
    target_link_libraries(${name} PRIVATE ${arg_LINK})
    if(arg_COMPILED_HEADERS)
        kestrel_use_compiled_headers(${name} ${arg_COMPILED_HEADERS})
    else()
        set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    endif()
endfunction()

# The project's warnings for the target's own files.
function(kestrel_project_warnings target)
    target_compile_options(${target} PRIVATE
        $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wconversion>)
endfunction()

# The sources of each system's own half, chosen for the system built for: NAME_windows.cpp on
# Windows, NAME_posix.cpp elsewhere.
function(kestrel_system_sources result)
    if(WIN32)
        set(suffix windows)
    else()
        set(suffix posix)
    endif()
    set(sources)
    foreach(name IN LISTS ARGN)
        list(APPEND sources ${name}_${suffix}.cpp)
    endforeach()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()
