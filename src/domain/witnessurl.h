// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The witness: a git remote the lab controls, to which each set's log lines
// are pushed as soon as they are on disk. Its address is handed to the git
// command as one argument, so only the forms below are taken, and nothing
// git could read as an option or as a helper program.
#include <QString>

namespace esp {

// The kinds of address taken: a full path (or file:///path), ssh
// (ssh://[user@]host[:port]/path or [user@]host:path) and https://.
enum class WitnessKind { None, Path, Ssh, Https };

struct WitnessUrl {
    WitnessKind kind = WitnessKind::None;
    QString problem; // why it is refused; empty when it is taken
    bool ok() const { return kind != WitnessKind::None; }
};

// Checks a witness address as the user typed it (blanks around it are not
// part of it). Refused: anything starting with '-', a "transport::address"
// (ext::, fd:: and other helpers), http:// and git://, a relative path,
// control characters and double quotes, a host or user starting with '-', and more than
// kMaxWitnessChars characters.
WitnessUrl checkWitnessUrl(const QString& url);
inline constexpr int kMaxWitnessChars = 1024;

} // namespace esp
