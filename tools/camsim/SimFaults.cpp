/*
 * Parses --fault requests into SimFault entries, then tells each command which faults apply to it.
 * add checks every kind against the default-word table. For counted faults, beginCommand must run
 * for each received command before find, since it sets the active flag that find reads.
 */
#include "tools/camsim/SimFaults.h"

#include <map>

namespace {

// Default command word of each kind; "*" stands for every command.
const std::map<std::string, std::string>& defaultWords()
{
    // The table both validates kinds and supplies the word used when a request names none.
    static const std::map<std::string, std::string> words = {
        {"slow", "*"},        {"silent", "KYLC"},     {"disconnect", "FRDD"},
        {"truncated", "FRDI"}, {"garbage", "FOPN"},   {"longline", "FRDI"},
        {"zerochunk", "FRDD"}, {"overrun", "FRDD"},   {"biggersize", "FRDI"},
        {"hostile", "FRDI"},  {"badcount", "FRDI"},   {"shortchunk", "FRDD"},
        {"hold", "FRDD"},
    };
    return words;
}

} // namespace

bool SimFaults::add(const std::string& request, std::string* error)
{
    SimFault fault;
    std::string rest = request;
    // Parts are cut from the right: the count after the last '/', then the word after '@', then
    // the value after '='. "slow=900@FRDD/1" gives limit 1, word "FRDD", value "900" and kind
    // "slow".
    if (const auto slash = rest.rfind('/'); slash != std::string::npos) {
        const std::string count = rest.substr(slash + 1);
        // An empty or non-digit count, as in "slow/" or "slow/x", rejects the whole request and
        // adds nothing.
        if (count.empty() || count.find_first_not_of("0123456789") != std::string::npos) {
            *error = "bad fault count: " + request;
            return false;
        }
        fault.limit = std::stoi(count);
        rest = rest.substr(0, slash);
    }
    if (const auto at = rest.find('@'); at != std::string::npos) {
        fault.word = rest.substr(at + 1);
        rest = rest.substr(0, at);
    }
    if (const auto equals = rest.find('='); equals != std::string::npos) {
        fault.value = rest.substr(equals + 1);
        rest = rest.substr(0, equals);
    }
    fault.kind = rest;
    const auto known = defaultWords().find(fault.kind);
    if (known == defaultWords().end()) {
        *error = "unknown fault: " + request;
        return false;
    }
    // An explicit empty word, as in "silent@", also takes the default.
    if (fault.word.empty())
        fault.word = known->second;
    m_faults.push_back(fault);
    return true;
}

void SimFaults::beginCommand(const std::string& word)
{
    for (auto& fault : m_faults) {
        if (fault.limit < 0 || !fault.matches(word))
            continue;
        // With limit 1, the first matching command sets used to 1 and stays active. The second
        // finds used equal to limit and switches the fault off.
        fault.active = fault.used < fault.limit;
        if (fault.active)
            ++fault.used;
    }
}

const SimFault* SimFaults::find(const std::string& kind, const std::string& word) const
{
    for (const auto& fault : m_faults)
        if (fault.kind == kind && fault.matches(word) && fault.active)
            return &fault;
    return nullptr;
}

bool SimFaults::has(const std::string& kind) const
{
    for (const auto& fault : m_faults)
        if (fault.kind == kind)
            return true;
    return false;
}
