#pragma once
// The page set-up that every print starts from: paper size and orientation,
// kept in the settings (section "Drucker") so that the main window's page
// set-up and the preview's agree and the next print uses the choice.

#include <QPageLayout>
#include <QPageSize>

#include <optional>

inline const QString SeitenEinrichtungSektion = QStringLiteral("Drucker");

struct TSeitenEinrichtung {
    QPageSize::PageSizeId Format = QPageSize::A4;
    QPageLayout::Orientation Ausrichtung = QPageLayout::Portrait;
    bool operator==(const TSeitenEinrichtung&) const = default;
};

// The paper of a printer without a stored choice: A4, Letter where the
// system's locale measures in the US system; portrait.
TSeitenEinrichtung StandardSeite();

// The stored choice; none when no paper size (or an unknown one) is stored.
std::optional<TSeitenEinrichtung> GespeicherteSeite();
// The stored choice, else StandardSeite().
TSeitenEinrichtung LiesSeitenEinrichtung();
// Stores the choice ("Papierformat": the size's key such as "A4",
// "Querformat": true for landscape).
void SchreibeSeitenEinrichtung(const TSeitenEinrichtung& Seite);
