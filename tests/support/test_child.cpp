// A real process for tests, the same on every platform: "sleep <ms>" waits, "exit" ends at once,
// and otherwise it writes a file named "restarted" beside itself holding its arguments, one per
// line (the program that an update starts again).
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char* argv[])
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "sleep" && argc == 3) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(argv[2])));
        return 0;
    }
    if (command == "exit") {
        return 0;
    }
    std::ofstream marker {std::filesystem::path(argv[0]).parent_path() / "restarted"};
    marker << "restarted\n";
    for (int i = 1; i < argc; ++i) {
        marker << argv[i] << '\n';
    }
    return 0;
}
