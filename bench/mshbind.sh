# Links the converted grid. The aim is at most a fifth of the time that the peer takes to convert it.
source "$root/bench/lib/grid.sh"

grid_with_peer
mshconv -quiet -cl -max 65535 grid.dxf >/dev/null 2>&1
job "mshbind (64,800 triangles)" "mshbind -o grid.gmf grid"
