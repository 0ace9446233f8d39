#pragma once

class QTranslator;

// Gives Qt's own dialogs and buttons (file and font dialogs, Yes, No, Cancel)
// their Russian texts, from a translation built into the program so that it
// needs no Qt installation beside it, and supplies the few texts that
// translation lacks (the file dialog's "Folder"). The program's own texts
// are not translated and stay as they are. Call once the application object
// exists. The translator belongs to the application object.
QTranslator* InstallQtTranslations();

// Makes the toolkit format sizes, dates and numbers in its own dialogs as
// in Russia ("271 байты", "16.12.2026"), whatever locale the environment
// names: the program's users read Russian. Only the toolkit's idea of the
// system locale changes; the C library and the programs the catalog starts
// keep the environment as it is. Call before the application object exists,
// as the toolkit reads the system locale once.
void UseRussianToolkitLocale();

// The toolkit takes the fonts of its own menus, boxes and tooltips from the
// system's interface fonts. Where one of them names a family the font
// database cannot list (Wine names "MS Shell Dlg", a mere alias, and lacks
// the font it stands for), the toolkit falls back to a serif font and
// leaves the colour dialog's number boxes blank; such a font gives way to the
// windows' own "MS Sans Serif" with the sans-serif hint, at its size, so the
// sans font that stands in for the windows' font stands in here too. Fonts
// that exist stay as the system gives them. Call once the application
// object exists.
void PreferSansForMissingSystemFonts();
