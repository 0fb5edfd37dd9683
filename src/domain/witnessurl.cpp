// SPDX-License-Identifier: GPL-3.0-or-later
#include "domain/witnessurl.h"

namespace esp {

namespace {

WitnessUrl refused(const QString& why) {
    return {WitnessKind::None, why};
}

// A host (or user) that the ssh command could take for an option, or empty.
bool badHostPart(const QString& part) {
    // The empty test comes into play for "@host", where nothing stands before the '@', and for
    // "user@", where nothing follows it.
    return part.isEmpty() || part.startsWith(QLatin1Char('-'));
}

// "[user@]host[:port]" of an ssh:// address.
bool goodAuthority(const QString& authority) {
    // The split is at the last '@', so an earlier one counts as part of the user. Without any '@',
    // at is -1 and mid(0) below takes the whole text as host and port.
    const qsizetype at = authority.lastIndexOf(QLatin1Char('@'));
    if (at >= 0 && badHostPart(authority.left(at))) return false;
    const QString hostPort = authority.mid(at + 1);
    return !badHostPart(hostPort) && !hostPort.startsWith(QLatin1Char(':'));
}

} // namespace

// The checks run in order and the first that fails gives the reason. Those on length, characters,
// a leading '-' and "::" come before the form is worked out, so they bind every form: "/srv/a::b"
// is refused although it is a full path.
WitnessUrl checkWitnessUrl(const QString& url) {
    if (url.isEmpty()) return refused(QStringLiteral("no address is given"));
    if (url.size() > kMaxWitnessChars)
        return refused(
            QStringLiteral("the address is longer than %1 characters").arg(kMaxWitnessChars));
    for (QChar c : url)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return refused(QStringLiteral("the address holds a control character"));
    // esp.ini keeps the address between double quotes.
    if (url.contains(QLatin1Char('"')))
        return refused(QStringLiteral("the address holds a double quote"));
    if (url.startsWith(QLatin1Char('-')))
        return refused(QStringLiteral("an address may not start with '-'"));
    if (url.contains(QStringLiteral("::")))
        return refused(QStringLiteral("a \"transport::address\" runs a helper program; give a "
                                      "path, an ssh or an https address"));
    // Tested before the scheme, so a full path that happens to contain "://" is still a path.
    if (url.startsWith(QLatin1Char('/'))) return {WitnessKind::Path, {}};
    const qsizetype scheme = url.indexOf(QStringLiteral("://"));
    if (scheme >= 0) {
        const QString name = url.left(scheme).toLower();
        const QString rest = url.mid(scheme + 3);
        if (name == QLatin1String("file")) {
            if (!rest.startsWith(QLatin1Char('/')))
                return refused(QStringLiteral("a file:// address needs a full path (file:///...)"));
            return {WitnessKind::Path, {}};
        }
        if (name != QLatin1String("ssh") && name != QLatin1String("https"))
            return refused(QStringLiteral("%1:// is not taken; give a path, an ssh or an https "
                                          "address")
                               .arg(name));
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        // A slash at -1 means there is no path, and at 0 no host; the last test wants at least one
        // character after the slash. In "git@host:22/r" the slash is at 11, "git@host:22" is
        // checked as the authority and "r" is the path.
        if (slash <= 0 || !goodAuthority(rest.left(slash)) || slash + 1 >= rest.size())
            return refused(QStringLiteral("the address needs a host that does not start with "
                                          "'-' and a path after it"));
        return {name == QLatin1String("ssh") ? WitnessKind::Ssh : WitnessKind::Https, {}};
    }
    // git's short ssh form, [user@]host:path, has no slash before its colon.
    const qsizetype colon = url.indexOf(QLatin1Char(':'));
    const qsizetype slash = url.indexOf(QLatin1Char('/'));
    // Only a colon ahead of the first slash marks this form: "host:dir/w" is ssh, but "dir/a:b"
    // falls through to the refusal of relative paths, as does a text that starts with its colon.
    if (colon > 0 && (slash < 0 || colon < slash)) {
        if (!goodAuthority(url.left(colon)) || colon + 1 >= url.size())
            return refused(QStringLiteral("the address needs a host that does not start with "
                                          "'-' and a path after it"));
        return {WitnessKind::Ssh, {}};
    }
    return refused(QStringLiteral("a path must be given in full, from '/'"));
}

} // namespace esp
