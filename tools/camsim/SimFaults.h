#pragma once

#include <string>
#include <vector>

// Misbehaviour the simulator can be told to show, each written on the command line as
// KIND[=VALUE][@WORD][/COUNT]: WORD is the command word the fault applies to (each kind has
// its own default), VALUE its parameter and COUNT how many of those commands meet it (all
// of them without a count): "slow=900@FRDD/1" answers the first FRDD late, once.
//
//   slow=MS        every reply to WORD (default: all commands) waits MS milliseconds
//   silent         no reply at all to WORD (default KYLC)
//   hold           the reply to WORD (default FRDD) waits until the simulator receives
//                  SIGUSR1, one signal for each reply held: a camera as slow as a test wants
//                  it, without a clock (a signal sent before the command came is kept for it)
//   disconnect     the first FRDD sends half its bytes, then the camera hangs up
//   truncated      the data line of WORD (default FRDI) stops half-way, without CR LF
//   garbage        the status line of WORD (default FOPN) is binary garbage
//   longline       the data line of WORD (default FRDI) is 300000 characters long
//   zerochunk      FRDD answers n = 0 without the last-block flag
//   overrun        FRDD announces and sends 512 bytes more than asked
//   biggersize[=N] the listing shows every file N (default 1000) bytes larger than its data
//   hostile=KIND   the root listing gains a file named by KIND: dotdot (".."), slash
//                  ("a/b.SIT"), backslash ("a\b.SIT"), cr ("x<CR>y.SIT"), lf ("x<LF>y.SIT"),
//                  control ("x<BEL>.SIT")
//   badcount       the listing of WORD (default FRDI) announces two entries more than it sends
//   shortchunk=N   FRDD answers at most N bytes at a time, as a camera with a smaller
//                  transfer buffer does (not a fault: the file still arrives whole)
struct SimFault {
    std::string kind;
    std::string value;
    std::string word;
    int limit = -1; // commands that meet the fault; -1 for all
    int used = 0;
    bool active = true; // meets the command being handled

    bool matches(const std::string& command) const { return word == "*" || word == command; }
};

class SimFaults {
public:
    // False with a message when a fault is not understood.
    bool add(const std::string& request, std::string* error);
    // Called once per received command: counts it against the faults that have a count.
    void beginCommand(const std::string& word);
    const SimFault* find(const std::string& kind, const std::string& word) const;
    bool has(const std::string& kind) const;
    const std::vector<SimFault>& all() const { return m_faults; }

private:
    std::vector<SimFault> m_faults;
};
