# The order of the business subsystems, the folders of classes/, lowest first.
# A subsystem includes the framework (hdr/) and the subsystems before it here;
# the framework includes none of them. An include that points up, to a later
# subsystem, breaks the build unless classes/upward-includes.txt names it with
# its reason (SubsystemIncludes.cmake checks both as part of the build).
set(ORVANE_SUBSYSTEM_ORDER
    calendars
    uom
    items
    inventory
    setups
    process
    resources
    manufacturing
    orders
    schedule)
