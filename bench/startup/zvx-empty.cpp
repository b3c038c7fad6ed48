// SPDX-License-Identifier: MIT
// Does nothing, but loads every shared library the renderer loads: the floor
// for the start-up cost of a render.
int main() { return 0; }
