#pragma once

// Start-up of the program up to the main window: database presence, unmasking.
// Returns false when the program must end at once.
bool DatenbankVorbereiten();
