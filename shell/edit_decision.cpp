#include "collection/hoardix_data_file.h"
#include "collection/record_store.h"
#include "platform/graphics.h"
#include "scroll/buttons.h"
#include "scroll/hoardix_messages.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#include "shell/file_menu.h"

namespace hoardix {

std::int16_t EditDecision() {
    SavedScreen saved = save_under(DECISION_WINDOW);
    diag_window(DECISION_WINDOW);
    setcolor(BLACK);
    outtextxy(320, 180, "File Not Saved!");
    outtextxy(360, 200, "Save?");
    draw_ms_button(DECISION_YES_BUTTON, "Yes", BUTTON_LABEL);
    draw_ms_button(DECISION_NO_BUTTON, "No", BUTTON_LABEL);
    MouseState(1);

    const bool yes = wait_yes_no(DECISION_YES_BUTTON, DECISION_NO_BUTTON) == 1;

    // Putting the screen back hides and shows the pointer by itself: a hide
    // here would never be matched.
    saved.put_back();
    if (!yes)
        return 0;
    // The file on disk may not be the one read, or may be read only in
    // part: then it is written only as may_replace allows.
    if (!may_replace(currentdatafile))
        return 0;
    // A collection that cannot be written keeps its changes marked, and the
    // answer counts as No. Silence would leave the user believing the
    // changes are on disk.
    if (!save_data_file(currentdatafile)) {
        tell_not_written(currentdatafile);
        return 0;
    }
    editflag = 0;
    return 1;
}

} // namespace hoardix
