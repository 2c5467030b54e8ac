#pragma once
// The eleven long-lived forms of the main program, created in their fixed
// order behind the splash and freed in the reverse order (the main window
// last). The application owns them through this object.

#include <QWidget>

#include <memory>
#include <vector>

class TStartForms {
public:
    TStartForms() = default;
    ~TStartForms();
    TStartForms(const TStartForms&) = delete;
    TStartForms& operator=(const TStartForms&) = delete;

    // TMainForm, TFormObjektinspektor, TFormGeometrie, TFormTrasse, TFormRohr,
    // TFormZeichnung, TFormauswahlMontageschiene, TFormKatalog, TFormProjekt,
    // TFormErgebnis, TFormAnker. An exception leaves the forms made so far
    // to the destructor.
    void CreateAll();
    // Frees the forms, last created first.
    void FreeAll();

private:
    std::vector<std::unique_ptr<QWidget>> m_forms;
};
