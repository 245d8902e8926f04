/*
 * Draws a button that turns a recipient, a title and a body into one mail address and hands it to
 * the system's opener. On creation, a recipient or body that the scene left empty is filled from
 * the installation settings, the body by way of a template. A press passes the stored texts to the
 * send step, which pauses the game around the opening call and logs a failure.
 */
#include "social/share/EmailBugReport.h"

#include "core/audio/SoundPoolManager.h"
#include "core/device/AutoPauseOnExternalAppLaunch.h"
#include "engine/gui/Gui.h"
#include "platform/AddressOpener.h"
#include "platform/InstallationSettings.h"
#include "platform/http/Url.h"

namespace hoplark {
namespace {

constexpr const char* kNewLine = "\n";

}  // namespace

void EmailBugReport::Describe(Schema<EmailBugReport>& type) {
    type.Base<SingletonBehaviour>()
        .Field("Offset", &EmailBugReport::Offset)
        .Field("EmailAddress", &EmailBugReport::EmailAddress)
        .Field("EmailTitle", &EmailBugReport::EmailTitle)
        .Field("EmailBody", &EmailBugReport::EmailBody)
        .Action("SendEmail", &EmailBugReport::SendEmail);
}

std::string EmailBugReport::BodyTemplate(const std::string& trackerAddress) {
    const std::string nl = kNewLine;
    // The line feeds stay raw here; `MailAddress` encodes them with the rest of the body.
    return "Checklist: Make sure your bug report is Reproducible, Specific, Concise but Elaborate enough, Using the "
           "right terms, Up-to-date, Unique, Singular, Atomic, Polite, Factual, Frequency-bound, Contrasted, "
           "Platform-specific, Bug-free, optionally Illustrated and Documented!" +
           nl + "(When in doubt, see " + trackerAddress + " -> Notebooks -> Bug Reporting, latest version)" + nl + nl +
           "Build number: " + nl + "Commit number: " + nl + "Severity: " + nl + nl + "Short Description: " + nl + nl +
           "Elaborate Description: " + nl + nl + "Contrast Description: " + nl + "  - What I see is:" + nl +
           "  - What I expect to see is:" + nl + nl + "How To Reproduce: " + nl + nl + "Remarks: " + nl +
           "Terms disambiguation: " + nl + nl + "Optional screenshot link: " + nl + "Optional log-file link: " + nl;
}

// Title and message are escaped in full because "&" separates the fields: a title "A&B" becomes
// "A%26B", where a bare "&" would end the subject after "A".
std::string EmailBugReport::MailAddress(const std::string& to, const std::string& title, const std::string& message) {
    // The address itself may keep the characters that addresses are made of.
    return "mailto:" + Url::Escape(to, "@+!$'*,;=") + "?subject=" + Url::Escape(title) +
           "&body=" + Url::Escape(message);
}

void EmailBugReport::OnCreate() {
    SingletonBehaviour::OnCreate();
    const InstallationSettings& settings = InstallationSettings::Current();
    // A text given by the scene wins; the title has its default in the class and no setting.
    if (EmailAddress.empty()) EmailAddress = settings.Text("bugReportAddress");
    if (EmailBody.empty()) EmailBody = BodyTemplate(settings.Text("bugTrackerAddress"));
}

void EmailBugReport::OnGui() {
    if (Gui::Button({Offset.x, Offset.y, kButtonSize.x, kButtonSize.y}, "Send BugReport")) {
        if (const Ref<SoundPoolManager> sounds = SoundPoolManager::GetInstance())
            sounds->PlaySoundPushed("ButtonConfirm");
        SendEmail(EmailAddress, EmailTitle, EmailBody);
    }
}

void EmailBugReport::SendEmail(const std::string& to, const std::string& title, const std::string& message) {
    const Ref<AutoPauseOnExternalAppLaunch> pause = AutoPauseOnExternalAppLaunch::Instance();
    // Without a pause component the mail program is still opened, only with no pause around it.
    if (pause) pause->SetIsPaused(true);
    try {
        // The opener reports a refusal, or a mail program that would not start, by its answer.
        if (!AddressOpener::Current().Open(MailAddress(to, title, message)))
            throw std::runtime_error("The mail program could not be opened for the bug report");
    } catch (const std::exception& error) {
        // The throw above brings a refusal here too, so it is logged in the same way as an
        // exception from the opener.
        DebugLogException(error);
    }
    // Placed after the catch, so the pause also ends when the opening was refused.
    if (pause) pause->SetIsPaused(false);
}

}  // namespace hoplark
