#pragma once

// The faults of a hostile web server that the local servers can answer with (written by
// peer/HostileAnswerWriter.h).

namespace peer {

enum class HostileAnswer {
    Chunked,      // the bytes in pieces, with no length announced
    Endless,      // no length, and the bytes (a zero when there are none) again and again
    Overlong,     // announces the length of the bytes, then sends them twice
    StallMidway,  // announces the length, sends half, then nothing
};

}  // namespace peer
