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

# Generous: a first window under load can be slow.
set(BRAMBLEHOOK_TEST_PROPERTIES TIMEOUT 300)
if(WIN32)
    # Under Wine every test needs the session (cmake/wine-session.sh): its
    # display, one persistent server, the desktop held up. Tests starting in
    # parallel would otherwise each start and race them.
    add_test(NAME wine_session COMMAND ${CMAKE_BINARY_DIR}/wine-session start)
    add_test(NAME wine_session_end COMMAND ${CMAKE_BINARY_DIR}/wine-session stop)
    set_tests_properties(wine_session PROPERTIES FIXTURES_SETUP wine_session TIMEOUT 300)
    set_tests_properties(wine_session_end PROPERTIES FIXTURES_CLEANUP wine_session TIMEOUT 60)
    list(APPEND BRAMBLEHOOK_TEST_PROPERTIES FIXTURES_REQUIRED wine_session)
endif()

# bramblehook_add_locale_run(NAME LOCALE FILTER): the cases of test program
# NAME that FILTER (a GoogleTest filter) names, once more under Wine in LOCALE
# (en_US.UTF-8: code page 1252), each case's name prefixed with the locale.
function(bramblehook_add_locale_run name locale filter)
    gtest_discover_tests(${name}
        TEST_PREFIX "${locale}:"
        TEST_FILTER "${filter}"
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120
        PROPERTIES ${BRAMBLEHOOK_TEST_PROPERTIES} ENVIRONMENT "BRAMBLEHOOK_LOCALE=${locale}")
endfunction()

# bramblehook_add_test(NAME SOURCES... LIBS ...): one test program whose
# cases CTest knows one by one.
function(bramblehook_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp
        ${CMAKE_SOURCE_DIR}/tests/support/ReadableFailures.cpp)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
    if(WIN32)
        # Its loader callback must be part of the program itself.
        target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/ThreadStarts.cpp)
    endif()
    # test_support: the readable failure printer converts Shift-JIS with its converter.
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support GTest::gtest)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120
        PROPERTIES ${BRAMBLEHOOK_TEST_PROPERTIES})
endfunction()
