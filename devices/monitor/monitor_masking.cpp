// The system monitor pages (QP7310StackedWidget, QP7320StackedWidget): the alert mask written from
// the mask combos.
// Placeholder bodies: each does nothing yet.
#include "QP7310StackedWidget.h"
#include "QP7320StackedWidget.h"

void QP7310StackedWidget::set_masking_ToBoard() {}

void QP7320StackedWidget::set_masking_ToBoard() {}
