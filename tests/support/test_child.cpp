// A real process for tests, the same on every platform: "sleep <ms>" waits, "exit" ends at once,
// "lock <file>" creates an empty file, as a lock's owner does before it writes its name, prints
// "ready" and waits to be killed, and otherwise it writes a file named "restarted" beside itself
// holding its arguments, one per line (the program that an update starts again).
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

int main(int argc, char* argv[])
{
    const std::string command = argc > 1 ? argv[1] : "";
    // A real process that lives a while: what the updater waits for before it replaces files.
    if (command == "sleep" && argc == 3) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(argv[2])));
        return 0;
    }
    if (command == "exit") {
        return 0;
    }
    if (command == "lock" && argc == 3) {
        std::ofstream {argv[2]}.close();
        std::cout << "ready" << std::endl;
        // Keeps the file open as a running program would, until the test kills it.
        std::this_thread::sleep_for(std::chrono::minutes(2));
        return 0;
    }
    std::ofstream marker {std::filesystem::path(argv[0]).parent_path() / "restarted"};
    marker << "restarted\n";
    for (int i = 1; i < argc; ++i) {
        marker << argv[i] << '\n';
    }
    return 0;
}
