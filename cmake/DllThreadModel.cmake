# The DLL in the win32 thread model of mingw-w64. The tree's compilers are the
# posix variants: the tests and the stand-in editor need std::thread and
# std::mutex. Their static run-time carries winpthreads, which attaches the
# thread that loads the DLL at its static start-up (an event and a thread
# handle) and never gives them back: every LoadLibrary/FreeLibrary cycle
# would leak both. So the DLL, and a copy of each library it links, are
# compiled and linked by the -win32 variants (cmake/win32-thread-model.sh),
# whose run-time has no pthread-backed piece; the tests keep the libraries
# built by the posix variants, as the two must never be mixed in one module.

set(BRAMBLEHOOK_WIN32_THREAD_MODEL ${CMAKE_CURRENT_LIST_DIR}/win32-thread-model.sh)

# bramblehook_win32_thread_model(TARGET): TARGET compiled and linked by the
# -win32 variants.
function(bramblehook_win32_thread_model target)
    set_target_properties(${target} PROPERTIES
        C_COMPILER_LAUNCHER ${BRAMBLEHOOK_WIN32_THREAD_MODEL}
        CXX_COMPILER_LAUNCHER ${BRAMBLEHOOK_WIN32_THREAD_MODEL}
        C_LINKER_LAUNCHER ${BRAMBLEHOOK_WIN32_THREAD_MODEL}
        CXX_LINKER_LAUNCHER ${BRAMBLEHOOK_WIN32_THREAD_MODEL})
endfunction()

# bramblehook_dll_libraries(LIB...): for each static library LIB, LIB_dll:
# the same sources, include folders, definitions and options, in the win32
# thread model, linking the _dll copy of each LIB it links.
function(bramblehook_dll_libraries)
    set(copied ${ARGN})
    foreach(lib ${copied})
        get_target_property(sources ${lib} SOURCES)
        get_target_property(dir ${lib} SOURCE_DIR)
        set(absolute)
        foreach(source ${sources})
            if(IS_ABSOLUTE "${source}")
                list(APPEND absolute ${source})
            else()
                list(APPEND absolute ${dir}/${source})
            endif()
        endforeach()
        add_library(${lib}_dll STATIC ${absolute})
        foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS
                         INTERFACE_INCLUDE_DIRECTORIES INTERFACE_COMPILE_DEFINITIONS)
            set_property(TARGET ${lib}_dll PROPERTY ${property} "$<TARGET_PROPERTY:${lib},${property}>")
        endforeach()
        get_target_property(links ${lib} LINK_LIBRARIES)
        if(links)
            set(mapped)
            foreach(link ${links})
                if(link IN_LIST copied)
                    list(APPEND mapped ${link}_dll)
                else()
                    list(APPEND mapped ${link})
                endif()
            endforeach()
            target_link_libraries(${lib}_dll PUBLIC ${mapped})
        endif()
        bramblehook_win32_thread_model(${lib}_dll)
    endforeach()
endfunction()
