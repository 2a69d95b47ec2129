// The abstract device page: what the main window, the SOA dialog and the design
// calculators may ask of any chip page, and the page's SOA profile.
#pragma once

#include "SOAprofile.h"

#include <QStackedWidget>

class QBoxLayout;
class QDoubleSpinBox;
class QObject;

class BaseDeviceStackedWidget : public QStackedWidget
{
public:
    // Nothing is placed on the page here; the generation bases build the form.
    explicit BaseDeviceStackedWidget(QWidget *parent = nullptr);
    // Deletes the SOA profile (and with it its plot and dialog) before the
    // stacked widget takes the rest of the page's children.
    ~BaseDeviceStackedWidget() override;

    virtual void gotoSystemBlockView() = 0;
    virtual void showDesignToolPage() = 0;
    virtual void showDeviceInfoBox() = 0;
    virtual void showDeviceConfigDock() = 0;
    virtual void showTelemetryPage() = 0;
    virtual void gotoRegisterPage() = 0;
    virtual void gotoPinDemoPage() = 0;
    virtual void updateSOAplot(SOAprofile *profile) = 0;
    // Whether View > PMBus Coefficient Editor has an editor to show for this page.
    virtual bool offersCoefficientEditor() const { return false; }

    // The profile keeps the addresses of the form's members, not the widgets, so the
    // form may be set up after this call.
    void createSOAprofile(QWidget **warningWidget, QDoubleSpinBox **faultTimeoutSpinBox);

    // Redraws the SOA plot through the page's own updateSOAplot; the profile's dialog asks
    // for it after plotting or clearing its table.
    void updateSOAprofile()
    {
        if (soaProfile)
            updateSOAplot(soaProfile);
    }

    double getSOApulseWidth();
    void checkSOAfaultTimeout();
    void addSOAplotToLayout(QBoxLayout *layout);
    void connectSOAtableButton(QObject *button);

    // Only hot-swap and second-generation pages have one; null on the others.
    SOAprofile *soaProfile = nullptr;
};
