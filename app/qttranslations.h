#pragma once

class QTranslator;

// Gives Qt's own dialogs and buttons (file and font dialogs, Yes, No, Cancel)
// their Russian texts, from a translation built into the program so that it
// needs no Qt installation beside it. The program's own texts are not
// translated and stay as they are. Call once the application object exists.
// The translator belongs to the application object.
QTranslator* InstallQtTranslations();
