# GoogleTest: the installed one natively; for Windows, Debian's source
# package built with the cross toolchain.
include(GoogleTest)

if(WIN32)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    # Defines GTest::gtest and GTest::gtest_main itself.
    add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
    find_package(GTest REQUIRED)
endif()

# Under Wine, the prefix's session (services, the desktop process) is brought
# up once before tests start in parallel: many first windows at once can
# otherwise race the desktop's start and hang.
# Generous: the first windows of a run wait for the desktop to come up under load.
set(BRAMBLEHOOK_TEST_PROPERTIES TIMEOUT 300)
if(WIN32)
    add_test(NAME wine_session
        COMMAND ${CMAKE_SOURCE_DIR}/cmake/wine-session.sh ${CMAKE_BINARY_DIR}/wineprefix)
    set_tests_properties(wine_session PROPERTIES FIXTURES_SETUP wine_session TIMEOUT 300)
    list(APPEND BRAMBLEHOOK_TEST_PROPERTIES FIXTURES_REQUIRED wine_session)
endif()

# bramblehook_add_test(NAME SOURCES... LIBS ...): one test program whose
# cases CTest knows one by one.
function(bramblehook_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120
        PROPERTIES ${BRAMBLEHOOK_TEST_PROPERTIES})
endfunction()
