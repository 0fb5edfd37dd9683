#pragma once
namespace esp {
struct Program;
// Asks for a new user name until a valid one or an empty answer is given.
void ChangeUserName(Program& p);
} // namespace esp
