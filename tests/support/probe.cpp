/*
 * Holds the single journal shared by all probes, and adds the probe type to the global registry
 * unless it is already there.
 */
#include "support/probe.h"
#include "platform/reflect/type_registry.h"

namespace sudsy::test {

std::vector<std::string>& Probe::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void RegisterProbe() {
    if (!TypeRegistry::Global().Find("Probe")) {
        TypeRegistry::Global().add<Probe>("Probe");
    }
}

} // namespace sudsy::test
