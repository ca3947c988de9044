/*
 * Builds the "Other Features" page. Each Custom entry of the template becomes a style sample that
 * CreateCustomControl ties to one style record in g_Project. OnInitDialog runs once those samples
 * exist and looks them up by id. It lends all nine samples the sheet's drawing context, then binds
 * the three route check boxes to the on flags of their records. Each check box gets its own sample
 * as companion.
 */
#include "app/options/options_page_other.h"

#include "app/options/options_other_pages.h"
#include "project/project_record.h"

namespace {

using platform::gui::ControlKind;
using platform::gui::DialogTemplate;
using platform::gui::IDC_STATIC;

// Each route sample has an uncaptioned check box just to its left, and every Custom entry here is
// built by CreateCustomControl.
const DialogTemplate kOtherFeatures{
    Page7::kDialogId,
    "Other Features",
    420,
    220,
    {{ControlKind::GroupBox, IDC_STATIC, 7, 7, 200, 82, "Route Display"},
     {ControlKind::Static, IDC_STATIC, 13, 23, 32, 8, "Path:"},
     {ControlKind::CheckBox, Page7::kRouteLineOn, 48, 22, 12, 10},
     {ControlKind::Custom, Page7::kRouteLine, 64, 19, 136, 16},
     {ControlKind::Static, IDC_STATIC, 13, 43, 32, 8, "Token:"},
     {ControlKind::CheckBox, Page7::kRouteStopOn, 48, 42, 12, 10},
     {ControlKind::Custom, Page7::kRouteStop, 64, 39, 40, 16},
     {ControlKind::Static, IDC_STATIC, 13, 63, 32, 8, "Text:"},
     {ControlKind::CheckBox, Page7::kRouteTextOn, 48, 62, 12, 10},
     {ControlKind::Custom, Page7::kRouteText, 64, 59, 136, 16},
     {ControlKind::GroupBox, IDC_STATIC, 213, 7, 200, 82, "Search / ID Display"},
     {ControlKind::Static, IDC_STATIC, 219, 23, 55, 8, "Single point:"},
     {ControlKind::Custom, Page7::kSearchSymbol, 276, 19, 40, 16},
     {ControlKind::Custom, Page7::kSearchText, 320, 19, 86, 16},
     {ControlKind::Static, IDC_STATIC, 219, 43, 55, 8, "Multiple points:"},
     {ControlKind::Custom, Page7::kSearchMulti, 276, 39, 40, 16},
     {ControlKind::Static, IDC_STATIC, 219, 63, 55, 8, "Lines:"},
     {ControlKind::Custom, Page7::kSearchLine, 276, 59, 130, 16},
     {ControlKind::GroupBox, IDC_STATIC, 7, 95, 200, 36, "One Way Street"},
     {ControlKind::Custom, Page7::kOneWay, 13, 108, 40, 16},
     {ControlKind::GroupBox, IDC_STATIC, 213, 95, 200, 36, "GPS Path"},
     {ControlKind::Custom, Page7::kGpsPath, 219, 108, 187, 16}}};

int Registered() {
    platform::gui::RegisterDialogTemplates({&kOtherFeatures});
    return Page7::kDialogId;
}

// A symbol sample that opens the symbol dialog: tokens only.
CTokenStyleButton* SymbolSample(QWidget* parent, TokenStyleRecord* style) {
    // The sample is parented to parent, which deletes it under Qt's ownership rules. SetStyle
    // hands it a pointer straight into g_Project rather than a copy held by the page.
    auto* sample = new CTokenStyleButton(parent);
    sample->SetKind(CTokenStyleButton::kEditSymbol);
    sample->SetAllowed(1, 0);
    sample->SetStyle(style);
    return sample;
}

CLineStyleButton* LineSample(QWidget* parent, LineStyleRecord* style) {
    auto* sample = new CLineStyleButton(parent);
    sample->SetStyle(style);
    return sample;
}

CFontStyleButton* FontSample(QWidget* parent, TextStyleRecord* style) {
    auto* sample = new CFontStyleButton(parent);
    sample->SetStyle(style);
    return sample;
}

}  // namespace

std::unique_ptr<COptionsPage> MakeOtherFeaturesPage() {
    return std::make_unique<Page7>();
}

Page7::Page7() : COptionsPage(Registered()) {}

// Called for the template's Custom entries while the page's controls are built. The id picks which
// style record of g_Project the new sample is tied to, and any other id falls back to the base
// class.
QWidget* Page7::CreateCustomControl(const platform::gui::ControlTemplate& control,
                                    QWidget* parent) {
    ProjectRecord& p = g_Project;
    switch (control.id) {
        case kRouteLine:
            return LineSample(parent, &p.route.line);
        case kRouteStop:
            return SymbolSample(parent, &p.route.stopSymbol);
        case kRouteText:
            return FontSample(parent, &p.route.stopText);
        case kSearchSymbol:
            return SymbolSample(parent, &p.highlight.pointSymbol);
        case kSearchText:
            return FontSample(parent, &p.highlight.pointText);
        case kSearchMulti:
            return SymbolSample(parent, &p.highlight.multiSymbol);
        case kSearchLine:
            return LineSample(parent, &p.highlight.line);
        case kOneWay:
            return SymbolSample(parent, &p.oneWayArrow);
        case kGpsPath:
            return LineSample(parent, &p.remote.TailStyle);
        default:
            return COptionsPage::CreateCustomControl(control, parent);
    }
}

bool Page7::OnInitDialog() {
    // The sheet lends its drawing context to every sample of the page.
    for (int id : {kRouteLine, kRouteStop, kRouteText, kSearchSymbol, kSearchText, kSearchMulti,
                   kSearchLine, kOneWay, kGpsPath}) {
        // The samples must already exist here, which is why this lookup waits for OnInitDialog. An
        // item that is not a CStyleSampleButton reaches LendDrawingContext as null.
        LendDrawingContext(dynamic_cast<CStyleSampleButton*>(GetDlgItem(id)));
    }
    // Each route check box writes the on flag of the very record its sample shows, and takes that
    // sample as its companion.
    routeLineOn_.SubclassDlgItem(kRouteLineOn, this);
    routeLineOn_.Bind(&g_Project.route.line.on);
    routeLineOn_.SetCompanion(GetDlgItem(kRouteLine));
    routeStopOn_.SubclassDlgItem(kRouteStopOn, this);
    routeStopOn_.Bind(&g_Project.route.stopSymbol.on);
    routeStopOn_.SetCompanion(GetDlgItem(kRouteStop));
    routeTextOn_.SubclassDlgItem(kRouteTextOn, this);
    routeTextOn_.Bind(&g_Project.route.stopText.on);
    routeTextOn_.SetCompanion(GetDlgItem(kRouteText));
    return true;
}
