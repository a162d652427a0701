# A drag in the layout editor, in 1000 steps: a second for the job is a millisecond for a step.

# No other program drags this layout: the two times are the figures, and together they show how a
# step grows with the items.
peer
job "layout editor, dragging 1 item" "QT_QPA_PLATFORM=offscreen drag_layout 1 1000"
job "layout editor, dragging 500 items" "QT_QPA_PLATFORM=offscreen drag_layout 500 1000"
