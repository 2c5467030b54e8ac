#pragma once
// TFormStueckliste: the parts-list view shown on the route page's parts-list
// tab. It exists only while that tab is shown for an active route.

#include <QPointer>
#include <QWidget>

class TFormStueckliste : public QWidget {
    Q_OBJECT
public:
    explicit TFormStueckliste(QWidget* parent = nullptr);
    ~TFormStueckliste() override;

    // Shows the active route's assembly list (0) or order list (1).
    void ShowStueckliste(int tabIndex);

    // The panel the route page places into its parts-list tab control.
    QWidget* PanelStueckliste = nullptr;
};

// The view while one exists, empty otherwise.
extern QPointer<TFormStueckliste> FormStueckliste;
