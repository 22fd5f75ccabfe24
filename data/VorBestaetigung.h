#pragma once

#include <functional>

// Test seam: connections opened afterwards call it inside each write
// transaction (explicit or of a single statement) just before it commits, with
// the number of rows the connection has changed so far. A test program ends
// the process there to show that a write is kept whole or not at all.
void VorBestaetigungSetzen(std::function<void(int geaenderteZeilen)> aufruf);
