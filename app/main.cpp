#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kVersion = "0.1.0";

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "Zubo %s, a number puzzle\n"
                 "usage: zubo [--version] [--help]\n",
                 kVersion);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("zubo %s\n", kVersion);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--help") != 0) {
        std::fprintf(stderr, "zubo: unknown argument '%s'\n", argv[1]);
        PrintUsage(stderr);
        return 2;
    }
    PrintUsage(stdout);
    return 0;
}
