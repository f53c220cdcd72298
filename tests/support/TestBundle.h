// The main of a test bundle: one program that holds the tests of a folder
// (cmake/KovaTestBundle.cmake). Its first argument names the test to run; the rest
// go to QtTest. The test runs under its own name, as its own program would: Qt takes
// the application's name from the first argument, and with it the folders and
// settings a test's application keeps.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace KovaTestBundle {

struct Test
{
    const char* name;
    int (*main)(int argc, char* argv[]);
};

template <std::size_t Count> int run(const Test (&tests)[Count], int argc, char* argv[])
{
    const Test* chosen = nullptr;
    for (const Test& test : tests) {
        if (argc >= 2 && std::strcmp(test.name, argv[1]) == 0)
            chosen = &test;
    }
    if (!chosen) {
        std::fprintf(stderr, "Usage: %s <test> [QtTest arguments]\nThe tests:\n", argv[0]);
        for (const Test& test : tests)
            std::fprintf(stderr, "  %s\n", test.name);
        return 2;
    }
    // Tests that change the time zone (TimeZoneForTest) do it while the library's threads
    // read it: adding TZ to the environment then would move the environment under them,
    // replacing its value does not. The same zone as no TZ at all.
    if (!std::getenv("TZ"))
        ::setenv("TZ", ":/etc/localtime", 0);
    const std::string program(argv[0]);
    const std::size_t slash = program.rfind('/');
    std::string name = slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
    name += chosen->name;
    std::vector<char*> arguments{name.data()};
    for (int i = 2; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    return chosen->main(int(arguments.size()) - 1, arguments.data());
}

} // namespace KovaTestBundle
