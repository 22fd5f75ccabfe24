#pragma once

// Loads Qt's own German texts (message-box buttons, file dialogs, the context
// menus of text boxes) from the system's Qt translations and installs them,
// once per application; later calls change nothing. False when there is no
// application or no translation file: Qt's English texts stay then, and the
// program runs on.
bool QtUebersetzungLaden();
