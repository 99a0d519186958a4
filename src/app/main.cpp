// fourfloors: the game's entry point. Reads the command line, then hands over to GameApp.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = ff::app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "fourfloors: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(ff::app::UsageText().c_str(), stdout);
        return 0;
    }
    ff::app::GameApp app(parsed.options);
    return app.Run();
}
