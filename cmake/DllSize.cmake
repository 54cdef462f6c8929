# What the DLL is made of, kept small (docs/PERFORMANCE.md). On Windows the
# linker's --gc-sections drops little: the unwind tables (.eh_frame for i686,
# .pdata for x86-64) are kept whole and reach every function of each object
# they describe, so an object that is linked is linked whole. What is cheap
# is therefore to link fewer of the run-time's objects and to make our own
# code smaller where no one waits for it.

set(BRAMBLEHOOK_DLL_STRING_INSTANCES ${CMAKE_CURRENT_LIST_DIR}/DllStringInstances.h)
set(BRAMBLEHOOK_DLL_MAP_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../scripts/dll_map.sh)

# bramblehook_dll_size(TARGET): TARGET's code, a part of the DLL, optimised
# for size (-Os) but for its hot sources (bramblehook_dll_hot_sources), and
# with std::string's members compiled where they are used.
function(bramblehook_dll_size target)
    target_compile_options(${target} PRIVATE
        "$<$<COMPILE_LANGUAGE:CXX>:-Os;-include;${BRAMBLEHOOK_DLL_STRING_INSTANCES}>")
    set_target_properties(${target} PROPERTIES BRAMBLEHOOK_DLL_CODE ON)
endfunction()

# bramblehook_dll_hot_sources(SOURCE...): the sources of the idle path and the
# focus refresh keep the build type's optimisation for speed in the DLL's
# code; the other targets that compile them are left as they are.
function(bramblehook_dll_hot_sources)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS
        "$<$<BOOL:$<TARGET_PROPERTY:BRAMBLEHOOK_DLL_CODE>>:-O3>")
endfunction()

# bramblehook_dll_map(TARGET): the link of TARGET writes its map beside the
# DLL (TARGET.map), and fails when it holds a run-time object kept out on
# purpose (scripts/dll_map.sh --check).
function(bramblehook_dll_map target)
    set(map $<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_BASE_NAME:${target}>.map)
    target_link_options(${target} PRIVATE -Wl,-Map,${map})
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${BRAMBLEHOOK_DLL_MAP_SCRIPT} --check ${map}
        VERBATIM)
endfunction()
