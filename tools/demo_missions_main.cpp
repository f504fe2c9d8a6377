// Writes the demo missions, made up from a fixed seed, into the folder given.
#include "tools/demo_missions.hpp"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: " << argv[0] << " FOLDER\n"
                  << "Writes the demo missions Cc01.ota to Cc25.ota and Ac01.ota to Ac25.ota "
                     "into FOLDER, keeping any that are already there.\n";
        return 2;
    }
    int written = 0;
    if (kestrel::Status status = kestrel::write_demo_missions(argv[1], written); !status.ok()) {
        std::cerr << status.message() << '\n';
        return 1;
    }
    return 0;
}
