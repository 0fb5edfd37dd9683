// SPDX-License-Identifier: GPL-3.0-or-later
// Linked with the whole of one floor's library and only the floors below it:
// the link fails when the floor uses anything from a floor above.
int main() {
    return 0;
}
