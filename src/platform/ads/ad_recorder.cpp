/*
 * Keeps a bounded log of ad traffic and answers text queries by rendering each record with
 * ToString, so a change to that format also changes what Lines and Count match.
 */
#include "platform/ads/ad_recorder.h"

#include <algorithm>

namespace sudsy {

std::string AdRecord::ToString() const {
    std::string line = network + (kind == Kind::Call ? " call " : " event ") + name;
    if (!detail.empty()) {
        line += " " + detail;
    }
    return line;
}

void AdRecorder::Add(AdRecord record) {
    // Dropping the oldest before appending holds the size at kCapacity: record 4097 pushes out the
    // first.
    if (m_records.size() == kCapacity) {
        m_records.pop_front();
    }
    m_records.push_back(std::move(record));
}

std::vector<std::string> AdRecorder::Lines(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const AdRecord& record : m_records) {
        std::string line = record.ToString();
        if (line.starts_with(prefix)) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

// The whole line has to match, detail included.
int AdRecorder::Count(const std::string& line) const {
    return static_cast<int>(
        std::count_if(m_records.begin(), m_records.end(), [&](const AdRecord& r) { return r.ToString() == line; }));
}

} // namespace sudsy
