#pragma once
// The DPI font fix that most forms apply when they are created.

class QWidget;

// When the screen does not have 96 dots per inch (ScreenDpi), the form's
// font family becomes "Arial" (drawn with its installed stand-in); at 96 DPI
// the form keeps its font.
void FixFormFontForDpi(QWidget* Form);
// The same with a given DPI (for forms on another screen, and for tests).
void FixFormFontForDpi(QWidget* Form, int Dpi);
