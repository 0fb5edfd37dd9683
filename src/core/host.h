// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the core asks of the windowing side beyond the window models.
namespace esp {

enum class ModalWindow { Relax, About, Options, History, Plan, Station };

class WindowHost {
public:
    virtual ~WindowHost() = default;
    // Shows the window modally and returns when it has hidden itself.
    virtual void showModal(ModalWindow w) = 0;
    virtual void setBusyCursor(bool busy) = 0;
    // Unloads every window and ends the program.
    virtual void endProgram() = 0;
    // Shows a window that the program only shows and hides (start-up picture).
    virtual void showAboutModeless(bool visible) = 0;
};

} // namespace esp
