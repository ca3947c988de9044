// Property sheets: a tabbed modal dialog of pages, each page a dialog table of its own, with
// OK, Cancel and Apply. A page is initialised (OnInitDialog) the first time it is shown. OK
// asks the active page OnKillActive, then calls OnOK of every page that was initialised;
// Cancel calls their OnCancel. DoModal goes through the modal seam like a dialog; the seam
// finds controls on the active page first, then on the others (initialising that page), and
// the tab control (id 12320) takes a tab caption or index to switch pages.
#pragma once

#include <QPointer>
#include <vector>

#include "platform/gui/dialog.h"

class QTabWidget;
class QPushButton;

namespace platform::gui {

inline constexpr int ID_APPLY_NOW = 0x3021;
inline constexpr int AFX_IDC_TAB_CONTROL = 0x3020;

class CPropertyPage : public CDialog {
  public:
    explicit CPropertyPage(int templateId) : CDialog(templateId) {}
    // The page becomes or stops being the active one; OnKillActive gives false to stay.
    virtual bool OnSetActive() { return true; }
    virtual bool OnKillActive() { return true; }
    void OnOK() override {}
    void OnCancel() override {}
    // Apply: by default what OK does.
    virtual bool OnApply() {
        OnOK();
        return true;
    }
    void SetModified(bool changed = true);

    bool Initialised() const { return initialised_; }
    void Initialise();
    void ForgetInitialised() { initialised_ = false; }
    void SetSheet(class CPropertySheet* sheet) { sheet_ = sheet; }

  protected:
    // Enter and Esc inside a page are the sheet's OK and Cancel.
    void reject() override;
    void accept() override;

  private:
    bool initialised_ = false;
    class CPropertySheet* sheet_ = nullptr;
};

class CPropertySheet : public CModalWnd {
  public:
    // `dialogId` names the sheet in transcripts (0 when it has none).
    explicit CPropertySheet(std::string_view caption, CWnd* parent = nullptr, int dialogId = 0);
    // Lets go of the pages still alive (they belong to whoever made them).
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);  // not owned
    void SetActivePage(int index);
    int GetActiveIndex() const;
    CPropertyPage* GetActivePage() const;
    void EnableApply(bool enable);

    int DialogId() const override { return dialogId_; }
    void OpenHidden() override;
    int SetControlText(int controlId, std::string_view text) override;
    int PressButton(int controlId) override;

  protected:
    // Before the first page is shown; the base does nothing.
    virtual void OnInitSheet() {}
    void reject() override { PressButton(IDCANCEL); }
    void accept() override { PressButton(IDOK); }

  private:
    void Build();
    void OnTabChanged(int index);

    int dialogId_;
    std::vector<QPointer<CPropertyPage>> pages_;
    QTabWidget* tabs_ = nullptr;
    QPushButton* apply_ = nullptr;
    int current_ = -1;
    bool switching_ = false;
};

}  // namespace platform::gui
