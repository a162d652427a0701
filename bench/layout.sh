# A drag in the layout editor, in 1000 steps: a second for the job is a millisecond for a step.

peer "the same with 1 item" "QT_QPA_PLATFORM=offscreen drag_layout 1 1000"
job "layout editor, dragging 500 items" "QT_QPA_PLATFORM=offscreen drag_layout 500 1000"
