#pragma once
// The splash of the main program: shown while the start forms are created,
// each of which advances it by one step.

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;

class TFormLogo : public QWidget {
    Q_OBJECT
public:
    TFormLogo();
    ~TFormLogo() override;

    // Bar position and stage caption of a start step; 15 and above only
    // repaint. The splash repaints at once.
    void SetStep(int step);

    // Closes the splash and hands over to the action installed with
    // SetLogoNachVerbergen (the main window's start actions).
    void IntLogoVerbergen();

    QLabel* ImageLogo = nullptr;
    QLabel* LabelVerMain = nullptr;
    QLabel* LabelVerBuild = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QLabel* LabelProgress = nullptr;
};

// The one splash, while it exists.
extern QPointer<TFormLogo> FormLogo;

// Creates the splash when none exists, shows it and sets step 0.
void ShowLogo();
// Asks the splash to close once the event loop runs.
void HideLogo();
// Advances the splash when it exists (called by the start forms).
void LogoStep(int step);

// What runs once the splash has closed. The main window installs its start
// actions here when it is created; nothing runs while none is installed.
void SetLogoNachVerbergen(std::function<void()> Aktion);
