#pragma once
// What every post of a GTA row of the lot list checks and completes before the row enters the
// cache: the head count of the brackets against the receipt (or against its slaughter lot), the
// descriptions of the other exam and the other vaccination, the justification of a disqualified
// permit, the receipt date read afresh, the validity date against issue, receipt and slaughter,
// and the slaughter lot kept only where the company registers one GTA per lot. The screen shows a
// refusal and stops the post.

#include "widgets/MessageService.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
class Query;
} // namespace db

namespace lots {

class GtaPostingRules {
public:
    // Why a post was refused: the message, its icon and the GTA screen's control to focus (empty
    // for none).
    struct Refusal {
        widgets::MsgIcon icon;
        QString text;
        QString focus;
    };
    struct Outcome {
        // The print mark FLAG changed and nothing else differs from the row as read: the post
        // changes no permit (a post that changed nothing at all is no mark, and what the rules
        // complete in it is to be written).
        bool onlyMark = false;
        std::optional<Refusal> refusal;
    };

    // Runs the rules on the row being posted, writing the fields they complete; the receipt date is
    // read on database. cadastrarGtaLoteAbate: the selected company's parameter.
    static Outcome check(db::Query& gta, db::Connection& database, int cadastrarGtaLoteAbate);

    // Whether a field other than FLAG differs from its value as read.
    static bool changedBesidesMark(const db::Query& gta);
    // Whether FLAG differs from its value as read.
    static bool markChanged(const db::Query& gta);
};

} // namespace lots
