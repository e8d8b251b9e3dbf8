/*
 * Keeps the form's radio buttons and the document's ray kind and mouse role in step. On
 * construction the buttons win and the document takes their choices; after that, a change on
 * either side is carried to the other for as long as the ChoicesShown object lives.
 */
#include "window/ui/WindowChoices.h"

#include "window/app/Unit1.h"
#include "document/model/Document.h"

namespace {

TRadioButton* KindButton(const TForm1& form, RayKind kind)
{
    switch (kind) {
    case RayKind::Scatter: return form.RadioButton2;
    case RayKind::Parallel: return form.RadioButton3;
    case RayKind::Single: break;
    }
    return form.RadioButton1;
}

} // namespace

RayKind ChosenKind(const TForm1& form)
{
    // Single is not tested but is the fallback, so it is also the answer when no kind button is
    // checked.
    for (const RayKind kind : {RayKind::Scatter, RayKind::Parallel})
        if (KindButton(form, kind)->Checked())
            return kind;
    return RayKind::Single;
}

MouseRole ChosenRole(const TForm1& form) { return form.RadioButton4->Checked() ? MouseRole::Start : MouseRole::End; }

void ShowKind(TForm1& form, RayKind kind) { KindButton(form, kind)->SetChecked(true); }

void ShowRole(TForm1& form, MouseRole role) { (role == MouseRole::Start ? form.RadioButton4 : form.RadioButton5)->SetChecked(true); }

ChoicesShown::ChoicesShown(TForm1& form, Document& document)
{
    document.SetKind(ChosenKind(form));
    document.SetRole(ChosenRole(form));
    const auto fromButtons = [&form, &document](bool checked) {
        // Each change unchecks one button and checks another: the checked one tells.
        if (!checked)
            return;
        document.SetKind(ChosenKind(form));
        document.SetRole(ChosenRole(form));
    };
    for (TRadioButton* button : {form.RadioButton1, form.RadioButton2, form.RadioButton3, form.RadioButton4, form.RadioButton5})
        connections_.push_back(QObject::connect(button, &QAbstractButton::toggled, button, fromButtons));
    document.OnChoicesChanged([&form, &document, alive = alive_] {
        // The destructor does not withdraw this callback from the document; the shared flag makes
        // a late call return before it touches the form.
        if (!*alive)
            return;
        // Checking a button runs fromButtons, which sets the document again; comparing first
        // leaves buttons that already agree alone.
        if (ChosenKind(form) != document.Kind())
            ShowKind(form, document.Kind());
        if (ChosenRole(form) != document.Role())
            ShowRole(form, document.Role());
    });
}

ChoicesShown::~ChoicesShown()
{
    *alive_ = false;
    // The buttons are the connections' context, so without this the handler would stay connected
    // after this object is gone.
    for (const QMetaObject::Connection& connection : connections_)
        QObject::disconnect(connection);
}
