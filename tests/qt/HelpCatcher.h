// Takes the desktop's file URLs while it lives, so that help requests can be seen without a
// browser starting.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace mx::qttest {

class HelpCatcher : public QObject {
    Q_OBJECT
public:
    HelpCatcher();
    ~HelpCatcher() override;
    const QList<QUrl>& Opened() const { return m_opened; }

public Q_SLOTS:
    void Open(const QUrl& url) { m_opened.append(url); }

private:
    QList<QUrl> m_opened;
};

} // namespace mx::qttest
