#include "platform/log/log.h"

int main() {
    sudsy::Log::Info("Sudsy");
    return 0;
}
