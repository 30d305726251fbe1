// One walk of a kind over objects and the elements of their vectors, where
// each element's own call nests a further walk of the same kind. The walk
// remembers the objects it entered, so that elements that hold each other (a
// resource in its team's list and the team in the resource's, read from
// their rows) end the walk instead of recursing without end. Belongs to the
// host thread.
#ifndef BROBJECTWALK_H
#define BROBJECTWALK_H

class BRAPIObj;

class BRObjectWalk {
public:
    enum Kind {
        // Each object once for the walk: what it finds of an object is found
        // the first time.
        MODIFIED,
        SKIPPED_VALIDATION,
        RESET,
        FORGET,
        // Each object once on the way down to an element, so that the copy of
        // an element that holds an object being copied stops there.
        COPY,
        KIND_COUNT
    };

    // Enters the object.
    BRObjectWalk(Kind prmKind, const BRAPIObj& prmObject);
    ~BRObjectWalk();
    BRObjectWalk(const BRObjectWalk&) = delete;
    BRObjectWalk& operator=(const BRObjectWalk&) = delete;

    // False when a walk of the kind under way had entered the object before.
    bool IsFirstVisit() const { return itsFirstVisit; }
    // Whether a walk of the kind under way has entered the object and not left it.
    static bool IsEntered(Kind prmKind, const BRAPIObj& prmObject);

private:
    Kind itsKind;
    const BRAPIObj& itsObject;
    bool itsFirstVisit;
};

#endif
