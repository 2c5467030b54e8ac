#pragma once
// TFormZwischenauflagerConfig: where the intermediate supports of a rail
// frame sit and which threaded rod carries them. Created for one use.
// Use: Init(positions, rod record or nullptr, available length), ShowModal()
// (1 = OK, 2 = Cancel: the rod record as before), then GetPositionen /
// GetGewindestab.

#include "catalogue/SchienenAuswahl.h"

#include <QDialog>

class KvHtmlComboBox;
class QLabel;
class TGanzzahlFeld;
class QTabWidget;
class QPushButton;
class QToolButton;

class TFormZwischenauflagerConfig : public QDialog {
    Q_OBJECT
public:
    explicit TFormZwischenauflagerConfig(QWidget* parent = nullptr);

    void Init(const std::array<std::int32_t, 2>& Positionen, TGewindestabDaten* Gewindestab, int Laenge);
    int ShowModal() { return exec() == 1 ? 1 : 2; }
    std::array<std::int32_t, 2> GetPositionen();
    void GetGewindestab(TGewindestabDaten& d) { auswahl_.GetGewindestab(d); }
    void Translate();
    // Cancel, Escape and the close box: the rod record gets back what it held
    // before Init, whatever was chosen in the list meanwhile.
    void reject() override;

private:
    TZwischenauflagerAuswahl auswahl_;
    QTabWidget* seiten_ = nullptr;
    QLabel* capGewinde_ = nullptr;
    KvHtmlComboBox* gewinde_ = nullptr;
    QLabel* capAbstand_ = nullptr;
    std::array<TGanzzahlFeld*, 2> zw_{};
    QPushButton* ok_ = nullptr;
    QPushButton* abbrechen_ = nullptr;
    QPushButton* hilfe_ = nullptr;
    QToolButton* info_ = nullptr;
};
