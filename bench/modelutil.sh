# Transforms, exports and joins the converted grid. The aim for each is at most a third of the time
# that the peer takes to convert it.
source "$root/bench/lib/grid.sh"

grid_with_peer
mshconv -quiet -cl -max 65535 grid.dxf >/dev/null 2>&1
job "mshtrans (64,800 triangles)" "mshtrans -s -1 2 3 -r 10 20 30 -o turned grid"
job "mshcad (64,800 triangles)" "mshcad -o back.dxf grid.msh"
job "mshjoin (64,800 triangles)" "mshjoin -o joined grid.msh"
