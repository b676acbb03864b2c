/*
 * Compares the sentences SessionTexts builds for the settings pages and the first-run guide with
 * full expected texts, for many combinations of session capabilities. Each row describes a session
 * by a SessionCapabilities value, and the test bodies pass it to the text functions without
 * touching a real desktop. Shortcut, clipboard and pasting are judged separately, because a
 * session may reach every app with one and only X11 apps with another. Further tables cover
 * pasting that is not permitted, the guide's session lines, shortcuts held by the desktop and the
 * notice after a copy.
 */
#include "Support/SessionTexts.h"

#include <QTest>

// What each kind of session says about itself, one row per kind: a sentence that promises every
// app where the session keeps the application out of some is the fault these rows catch.
class tst_SessionTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textsOfEachSession_data();
    void textsOfEachSession();
    void untrustedPastingNamesTheReason_data();
    void untrustedPastingNamesTheReason();
    void guideLinesOfEachSession_data();
    void guideLinesOfEachSession();
    void portalShortcutTexts_data();
    void portalShortcutTexts();
    void noticeNamesTheTargetsKey_data();
    void noticeNamesTheTargetsKey();
};

// The expected texts are lists compared by position, so each list must keep the order of the calls
// in textsOfEachSession(). The named lists below are shared by rows that have the same reach, and
// a row is a session plus one list for each of the three subjects.
void tst_SessionTexts::textsOfEachSession_data()
{
    QTest::addColumn<SessionCapabilities>("session");
    // General page shortcut row, Shortcut page subtitle, Shortcut row, binding hint, guide hint.
    QTest::addColumn<QStringList>("shortcut");
    // Permissions clipboard card (detail, status), guide clipboard status.
    QTest::addColumn<QStringList>("clipboard");
    // General paste switch, Permissions pasting card (detail, status), guide paste status.
    QTest::addColumn<QStringList>("pasting");

    // For sessions whose own key grab reaches every window, which in this table are the X11 rows.
    const QStringList everywhere {"Works in every app. Change it under Shortcut.",
        "Press a new combination to change it. It works in every app.",
        "Brings up your copies in any app.", "", "Press this in any app to open your history."};
    // Goes only into the X11-only list: it asks the user to bind the command by hand, which is of
    // use only where neither the grab nor a portal covers Wayland apps.
    const QString binding = "Your desktop lets no app take a key in Wayland apps. To open the "
                            "history from any app, bind this command to a key in your desktop’s "
                            "keyboard settings:";
    // Expected by the Wayland rows that have no shortcut portal, whatever they can do with the
    // clipboard or the keyboard.
    const QStringList x11Only {"Works in X11 apps. Shortcut says how to reach the others.",
        "Press a new combination to change it. It works in X11 apps only.",
        "Brings up your copies in X11 apps.", binding,
        "Press this in an X11 app to open your history."};
    // The key named here is the trigger text given in the session, repeated as it stands. These
    // rows leave the fifth field at its default, so the subtitle sends the user to the keyboard
    // settings; portalShortcutTexts has the other wording.
    const QStringList throughPortal {"Works in every app. Change it under Shortcut.",
        "Your desktop keeps this shortcut for every app: change it in its keyboard settings.",
        "Your desktop runs it as Ctrl+Meta+V in every app.", "",
        "Press this in any app to open your history."};
    // Needs data control and a known focused application. Without the second, copiesWithoutFocus
    // takes its place.
    const QStringList everyCopy {
        "Lets Sorrelwick see what you copy in every app, through your compositor’s clipboard.",
        "Allowed", "Allowed. Your history fills in as you copy."};
    // For Wayland sessions with neither data control nor a desktop that passes native copies on at
    // once. It is the one clipboard list here whose status asks for the user's attention.
    const QStringList x11Copies {"Sorrelwick sees what you copy in X11 apps. A copy made in a "
                                 "Wayland app reaches it only when an X11 window next takes the "
                                 "focus.",
        "X11 apps only",
        "Copies made in X11 apps fill in your history. A copy made in a Wayland app arrives only "
        "when an X11 window next takes the focus."};
    // Expected by the Wayland rows with neither a virtual keyboard nor the portal's keyboard. Data
    // control makes no difference to it, since reading the clipboard does not help to press keys.
    const QStringList x11Pasting {"Press Ctrl+V for you in apps that run through XWayland after "
                                  "you pick a copy. Off, Return only copies, and you paste.",
        "Only for Paste automatically. Under Wayland, Sorrelwick can press Ctrl+V only in apps "
        "that run through XWayland; elsewhere Return copies and you paste.",
        "X11 apps only", "Automatic pasting works in apps that run through XWayland."};
    // Shared by X11 and by the Wayland rows where either kind of keyboard can type into native
    // windows and the focused application is known.
    const QStringList everyAppPasting {
        "Press Ctrl+V for you after you pick a copy. Off, Return only copies, and you paste.",
        "Only for Paste automatically, so Sorrelwick can press Ctrl+V in the app you were using.",
        "Allowed", "Automatic pasting works in this session."};

    QTest::addRow("X11") << SessionCapabilities {DesktopSession::x11} << everywhere
                         << QStringList {"Lets Sorrelwick see what you copy.", "Allowed",
                                "Allowed. Your history fills in as you copy."}
                         << everyAppPasting;
    // A shortcut portal found on X11 changes nothing: the key grab already reaches every window.
    QTest::addRow("X11 beside a portal")
        << SessionCapabilities {DesktopSession::x11, false, true} << everywhere
        << QStringList {"Lets Sorrelwick see what you copy.", "Allowed",
               "Allowed. Your history fills in as you copy."}
        << everyAppPasting;
    // By position the fields are desktop, data control, shortcut portal and trigger. Later rows
    // name their fields instead, which C++ allows only in the order of declaration, so a new field
    // has to be placed with these rows in mind.
    QTest::addRow("Wayland with data-control and the portal")
        << SessionCapabilities {DesktopSession::xwayland, true, true, "Ctrl+Meta+V"}
        << throughPortal << everyCopy << x11Pasting;
    // Without the portal the shortcut falls back to X11 apps while copies still come from every
    // app, so one capability must not colour the text of another.
    QTest::addRow("Wayland with data-control only")
        << SessionCapabilities {DesktopSession::xwayland, true, false} << x11Only << everyCopy
        << x11Pasting;
    // The least capable session: all three subjects are limited to X11 apps.
    QTest::addRow("Wayland without data-control") << SessionCapabilities {DesktopSession::xwayland,
        false, false} << x11Only << x11Copies << x11Pasting;
    // mutter: every native copy reaches XWayland at once, without its source.
    QTest::addRow("Wayland without data-control, every copy passed on")
        << SessionCapabilities {.desktop = DesktopSession::xwayland, .nativeCopiesAtOnce = true}
        << x11Only
        << QStringList {"Lets Sorrelwick see what you copy in every app. Your desktop passes on a "
                        "copy made in a Wayland app at once, but not which app it came from.",
               "Allowed",
               "Allowed. Your history fills in as you copy; a copy made in a Wayland app comes "
               "without the app’s name."}
        << x11Pasting;
    // The reverse of data control alone: the shortcut works everywhere, yet copies still arrive
    // only through X11.
    QTest::addRow("Wayland without data-control, with the portal")
        << SessionCapabilities {DesktopSession::xwayland, false, true, "Ctrl+Meta+V"}
        << throughPortal << x11Copies << x11Pasting;
    // sway: data control and a virtual keyboard, which types into native windows too.
    QTest::addRow("Wayland with data-control and the virtual keyboard") << SessionCapabilities {
        .desktop = DesktopSession::xwayland,
        .dataControl = true,
        .virtualKeyboard = true} << x11Only << everyCopy << everyAppPasting;
    // A keyboard granted by the portal widens pasting alone. It must not be mistaken for the
    // shortcut portal, so the shortcut texts stay with X11 apps.
    QTest::addRow("Wayland without data-control, with the portal's keyboard")
        << SessionCapabilities {.desktop = DesktopSession::xwayland, .portalKeyboard = true}
        << x11Only << x11Copies << everyAppPasting;

    // Nothing tells which native application has the focus: no foreign toplevels, no KWin report.
    const QStringList copiesWithoutFocus {"Lets Sorrelwick see what you copy in every app. Your "
                                          "desktop does not say which Wayland app a copy came "
                                          "from.",
        "Allowed",
        "Allowed. Your history fills in as you copy; a copy made in a Wayland app comes without "
        "the app’s name."};
    // The switch text and the status are the same as in everyAppPasting. Only the card's detail
    // and the guide line add the warning, because pasting does work and just the choice of key for
    // a terminal is uncertain.
    const QStringList pastingWithoutFocus {
        "Press Ctrl+V for you after you pick a copy. Off, Return only copies, and you paste.",
        "Only for Paste automatically. Your desktop does not say which Wayland app you are in, so "
        "a terminal there gets Ctrl+V, not Ctrl+Shift+V.",
        "Allowed",
        "Automatic pasting works, but your desktop does not say which Wayland app you are in: a "
        "terminal there gets Ctrl+V, not Ctrl+Shift+V."};
    // Pasting reaches X11 windows only, whose application X11 names: nothing to add there.
    QTest::addRow("data control, the focused application unknown")
        << SessionCapabilities {.desktop = DesktopSession::xwayland,
               .dataControl = true,
               .knowsFocusedApplication = false}
        << x11Only << copiesWithoutFocus << x11Pasting;
    // KWin whose script cannot run, with the RemoteDesktop portal's keyboard granted.
    QTest::addRow("data control and the portal's keyboard, the focused application unknown")
        << SessionCapabilities {.desktop = DesktopSession::xwayland,
               .dataControl = true,
               .shortcutPortal = true,
               .shortcutTrigger = "Ctrl+Meta+V",
               .portalKeyboard = true,
               .knowsFocusedApplication = false}
        << throughPortal << copiesWithoutFocus << pastingWithoutFocus;
    // mutter: its clipboard texts already say a native copy comes without its application.
    QTest::addRow("every copy passed on and the portal's keyboard, the focused application unknown")
        << SessionCapabilities {.desktop = DesktopSession::xwayland,
               .portalKeyboard = true,
               .nativeCopiesAtOnce = true,
               .knowsFocusedApplication = false}
        << x11Only
        << QStringList {"Lets Sorrelwick see what you copy in every app. Your desktop passes on a "
                        "copy made in a Wayland app at once, but not which app it came from.",
               "Allowed",
               "Allowed. Your history fills in as you copy; a copy made in a Wayland app comes "
               "without the app’s name."}
        << pastingWithoutFocus;
    // An X11 session names the active window itself, whatever a Wayland answer said.
    QTest::addRow("X11, the focused Wayland application unknown")
        << SessionCapabilities {.desktop = DesktopSession::x11, .knowsFocusedApplication = false}
        << everywhere
        << QStringList {"Lets Sorrelwick see what you copy.", "Allowed",
               "Allowed. Your history fills in as you copy."}
        << everyAppPasting;
}

void tst_SessionTexts::textsOfEachSession()
{
    QFETCH(SessionCapabilities, session);
    QFETCH(QStringList, shortcut);
    QFETCH(QStringList, clipboard);
    QFETCH(QStringList, pasting);
    using namespace SessionTexts;
    // The extra parentheses keep the commas inside the braces from being read as macro arguments.
    // The calls stand in the order given for the "shortcut" column, and a swapped pair would fail
    // even if both sentences were right.
    QCOMPARE((QStringList {generalShortcutDetail(session), shortcutPageSubtitle(session),
                 shortcutReach(session), desktopBindingHint(session), guideShortcutHint(session)}),
        shortcut);
    // The true stands for access that has been granted, here and in the calls below.
    // untrustedPastingNamesTheReason() passes false to the pasting functions.
    const Card clipboardOf = clipboardCard(true, session);
    QCOMPARE((QStringList {
                 clipboardOf.detail, clipboardOf.status, guideClipboardStatus(true, session).text}),
        clipboard);
    const Card pastingOf = pastingCard(true, session);
    // The second argument of guideAutoPasteStatus is the automatic pasting setting, off here. With
    // pasting permitted, the guide is still expected to say that it works, and not to ask the user
    // to turn it on.
    QCOMPARE((QStringList {pasteSwitchDetail(session), pastingOf.detail, pastingOf.status,
                 guideAutoPasteStatus(true, false, session).text}),
        pasting);
    // Only copies that arrive late ask for the user's attention; an allowed session never does.
    QCOMPARE(clipboardOf.needsYou, clipboard.at(1) == u"X11 apps only");
    // Pasting may carry the status "X11 apps only" as well, but unlike the clipboard card with the
    // same words it does not ask for attention.
    QVERIFY(!pastingOf.needsYou);
}

// Pasting that cannot work says why: a session without XTEST, or a desktop portal whose grant the
// user has not given (yet), which asking again can change.
void tst_SessionTexts::untrustedPastingNamesTheReason_data()
{
    QTest::addColumn<SessionCapabilities>("session");
    QTest::addColumn<bool>("autoPaste");
    // Permissions pasting card (detail, status), guide paste status.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("guideNeedsYou");
    // Used for X11 and for Wayland without a portal alike: nothing the user could grant would
    // help, so the text gives the reason and what Return does instead.
    const QString noXtest = "Only for Paste automatically. This session lets no app press keys "
                            "for another (no XTEST), so Return copies and you paste.";
    // The card's text is the same whether automatic pasting is on or off, so it has to cover both
    // cases: turn it on, or off and on again.
    const QString askFirst = "Only for Paste automatically. Turn it on (off and on to ask again) "
                             "and allow Sorrelwick to use your keyboard when your desktop asks "
                             "(Remote Desktop).";
    // The guide's wording while the setting is off. With the setting on, the guide asks for off
    // and on again, since only turning it on makes the desktop ask.
    const QString askOnTurningOn = "Turn this on and allow Sorrelwick to use your keyboard when "
                                   "your desktop asks (Remote Desktop).";
    // A grant still awaited is a field of its own, apart from portalKeyboard, which the table
    // above sets for a keyboard that is ready to use.
    const SessionCapabilities awaiting {
        .desktop = DesktopSession::xwayland, .portalKeyboardAwaitsGrant = true};
    QTest::addRow("X11 without XTEST")
        << SessionCapabilities {DesktopSession::x11} << true
        << QStringList {noXtest, "Unavailable",
               "This session cannot press keys for Sorrelwick (no XTEST)."}
        << true;
    // Gives the same texts as the X11 row before it. Only the tone differs, because automatic
    // pasting is off and the user is not waiting for it.
    QTest::addRow("Wayland without XTEST or a portal")
        << SessionCapabilities {DesktopSession::xwayland} << false
        << QStringList {noXtest, "Unavailable",
               "This session cannot press keys for Sorrelwick (no XTEST)."}
        << false;
    QTest::addRow("the portal's grant not given, pasting on")
        << awaiting << true
        << QStringList {askFirst, "Not allowed yet",
               "Your desktop has not let Sorrelwick use your keyboard yet (Remote Desktop). Turn "
               "this off and on to ask again."}
        << true;
    // The same session as in the row before with only the setting changed: the card stays as it
    // was, while the guide changes both its sentence and its tone.
    QTest::addRow("the portal's grant not asked for, pasting off")
        << awaiting << false << QStringList {askFirst, "Not allowed yet", askOnTurningOn} << false;
    // KWin: data control, XTEST there, and the RemoteDesktop portal's grant is the permission.
    QTest::addRow("data control, the portal's grant not asked for")
        << SessionCapabilities {.desktop = DesktopSession::xwayland,
               .dataControl = true,
               .portalKeyboardAwaitsGrant = true}
        << false << QStringList {askFirst, "Not allowed yet", askOnTurningOn} << false;
}

void tst_SessionTexts::untrustedPastingNamesTheReason()
{
    QFETCH(SessionCapabilities, session);
    QFETCH(bool, autoPaste);
    QFETCH(QStringList, texts);
    QFETCH(bool, guideNeedsYou);
    const SessionTexts::Card card = SessionTexts::pastingCard(false, session);
    // Unlike the card, the guide line also depends on the setting. In each row of the table it
    // needs the user exactly when automatic pasting is on.
    const SessionTexts::Line guide = SessionTexts::guideAutoPasteStatus(false, autoPaste, session);
    QCOMPARE((QStringList {card.detail, card.status, guide.text}), texts);
    // The card asks for attention in each row, even with automatic pasting off, because it reports
    // the permission and not the setting.
    QVERIFY(card.needsYou);
    // Compared as a bool in both directions, so a guide line that raises the alarm without need
    // fails just as one that stays quiet.
    QCOMPARE(guide.tone == SessionTexts::Tone::needsYou, guideNeedsYou);
}

// The guide's session line names the way the clipboard is read; the launch-at-login line
// promises the shortcut only where it works in every app.
void tst_SessionTexts::guideLinesOfEachSession_data()
{
    QTest::addColumn<SessionCapabilities>("session");
    QTest::addColumn<QString>("sessionLine");
    QTest::addColumn<QString>("launchAtLogin");
    const QString shortcutWorks = "Start Sorrelwick when you log in, so the shortcut always works.";
    const QString historyKept
        = "Start Sorrelwick when you log in, so your history is kept from the start.";
    QTest::addRow("X11") << SessionCapabilities {DesktopSession::x11} << "X11 session"
                         << shortcutWorks;
    // This row and the next are mirror images. Here data control decides the session line, and the
    // missing shortcut portal leaves only the history as a reason to start at login.
    QTest::addRow("Wayland with data-control, no shortcut portal")
        << SessionCapabilities {DesktopSession::xwayland, true}
        << "Wayland session, through your compositor’s clipboard" << historyKept;
    // Copies come only through XWayland, but the portal carries the shortcut to every app, so the
    // promise about the shortcut may be made.
    QTest::addRow("Wayland without data-control, with the shortcut portal")
        << SessionCapabilities {DesktopSession::xwayland, false, true}
        << "Wayland session, through XWayland" << shortcutWorks;
}

void tst_SessionTexts::guideLinesOfEachSession()
{
    QFETCH(SessionCapabilities, session);
    QFETCH(QString, sessionLine);
    QFETCH(QString, launchAtLogin);
    QCOMPARE(SessionTexts::guideSessionLine(session), sessionLine);
    QCOMPARE(SessionTexts::guideLaunchAtLoginDetail(session), launchAtLogin);
}

// Bound through the portal, the Shortcut page says what the desktop reports and where to change
// it; a binding the desktop has left without a key says so rather than naming ours.
void tst_SessionTexts::portalShortcutTexts_data()
{
    QTest::addColumn<SessionCapabilities>("session");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("reach");
    // The last field is the offered dialog. When it is set, the subtitle says "change it there";
    // otherwise it names the desktop's keyboard settings.
    QTest::addRow("a key, dialog offered")
        << SessionCapabilities {DesktopSession::xwayland, true, true, "Super+Shift+V", true}
        << "Your desktop keeps this shortcut for every app: change it there."
        << "Your desktop runs it as Super+Shift+V in every app.";
    // The portal holds the shortcut but reports no trigger. The sentence must say that a key is
    // still to be set, and not leave a gap where the key's name would stand.
    QTest::addRow("no key yet")
        << SessionCapabilities {DesktopSession::xwayland, true, true, "", false}
        << "Your desktop keeps this shortcut for every app: change it in its keyboard settings."
        << "Your desktop holds it for every app but has given it no key yet; set one in its "
           "keyboard settings.";
}

void tst_SessionTexts::portalShortcutTexts()
{
    QFETCH(SessionCapabilities, session);
    QFETCH(QString, subtitle);
    QFETCH(QString, reach);
    QCOMPARE(SessionTexts::shortcutPageSubtitle(session), subtitle);
    QCOMPARE(SessionTexts::shortcutReach(session), reach);
    // Holds for both rows, even the one without a key: the desktop already knows the shortcut, so
    // the user must not be told to bind the command by hand as well.
    QCOMPARE(SessionTexts::desktopBindingHint(session), QString());
}

void tst_SessionTexts::noticeNamesTheTargetsKey_data()
{
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("notice");
    QTest::addRow("an editor") << "org.gnome.TextEditor"
                               << "Copied. Paste it with Ctrl+V.";
    // Terminals are recognised from a short name such as this one as well as from a dotted
    // application id, as in the next row.
    QTest::addRow("a native terminal") << "foot"
                                       << "Copied. Paste it with Ctrl+Shift+V.";
    QTest::addRow("a GTK terminal") << "org.gnome.Terminal"
                                    << "Copied. Paste it with Ctrl+Shift+V.";
    // xterm binds no key to the clipboard: no key is named rather than a wrong one.
    QTest::addRow("a terminal that pastes the selection") << "XTerm"
                                                          << "Copied to the clipboard.";
}

void tst_SessionTexts::noticeNamesTheTargetsKey()
{
    QFETCH(QString, application);
    QFETCH(QString, notice);
    // Runs two steps together: pasteKey turns the application's name into a key, and the notice
    // puts that key into words. A failing row can therefore come from either of them.
    QCOMPARE(SessionTexts::copiedOnlyNotice(TerminalApplications::pasteKey(application)), notice);
}

// Runs the tests with a QCoreApplication only, so they need no display although they speak of
// desktop sessions. The moc file is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(tst_SessionTexts)
#include "tst_sessiontexts.moc"
