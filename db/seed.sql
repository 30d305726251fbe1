-- Seed rows that every database needs, written for PostgreSQL and SQLite alike.
INSERT INTO m_dummy (DUMMY) VALUES (1);
INSERT INTO M_KXVVERSION (VERSION, DESCRIPTION) VALUES ('KXV_633', 'R03');
-- A database made from this source is at the current schema: every one-shot step is applied.
INSERT INTO M_ONESHOT (ONESHOTNUMBER, APPLIED) VALUES
    (1, 1),
    (2, 1),
    (3, 1),
    (4, 1),
    (5, 1),
    (6, 1),
    (7, 1),
    (8, 1),
    (9, 1),
    (12, 1),
    (13, 1),
    (14, 1),
    (15, 1),
    (16, 1),
    (17, 1),
    (23, 1);
-- The system parameters that the connect expects, with neutral values until the
-- classes that read them give them theirs. 118, the decimal precision that the
-- connect applies, is 6: the quantity tolerance stays 1e-6, as at load. 67, the
-- limit date of the schedule for a user's move of an MO step, is the last date
-- there is: no limit.
INSERT INTO M_SYSPARAM (SYSPARAMID, PARAMNUMBER, PARAMVALUE) VALUES
    (1, 0, '0'),
    (2, 1, '0'),
    (3, 2, '0'),
    (4, 3, '0'),
    (5, 4, '0'),
    (6, 5, '0'),
    (7, 6, '0'),
    (8, 7, '0'),
    (9, 8, '0'),
    (10, 9, '0'),
    (11, 10, '0'),
    (12, 11, '0'),
    (13, 12, '0'),
    (14, 13, '0'),
    (15, 14, '0'),
    (16, 15, '0'),
    (17, 16, '0'),
    (18, 17, '0'),
    (19, 18, '0'),
    (20, 19, '0'),
    (21, 20, '0'),
    (22, 21, '0'),
    (23, 22, '0'),
    (24, 23, '0'),
    (25, 24, '0'),
    (26, 25, '0'),
    (27, 26, '0'),
    (28, 27, '0'),
    (29, 28, '0'),
    (30, 29, '0'),
    (31, 30, '0'),
    (32, 31, '0'),
    (33, 32, '0'),
    (34, 33, '0'),
    (35, 35, '0'),
    (36, 36, '0'),
    (37, 37, '0'),
    (38, 38, '0'),
    (39, 39, '0'),
    (40, 40, '0'),
    (41, 41, '0'),
    (42, 45, '0'),
    (43, 46, '0'),
    (44, 47, '0'),
    (45, 48, '0'),
    (46, 49, '0'),
    (47, 50, '0'),
    (48, 51, '0'),
    (49, 52, '0'),
    (50, 53, '0'),
    (51, 54, '0'),
    (52, 55, '10'),
    (53, 56, '0'),
    (54, 57, '0'),
    (55, 58, '0'),
    (56, 59, '0'),
    (57, 60, '0'),
    (58, 61, '0'),
    (59, 62, '0'),
    (60, 63, '0'),
    (61, 64, '0'),
    (62, 66, '0'),
    (63, 67, '2147483647'),
    (64, 68, '0'),
    (65, 69, '0'),
    (66, 70, '0'),
    (67, 73, '0'),
    (68, 74, '0'),
    (69, 75, '0'),
    (70, 76, '0'),
    (71, 77, '0'),
    (72, 78, '0'),
    (73, 80, '0'),
    (74, 81, '0'),
    (75, 84, '0'),
    (76, 85, '0'),
    (77, 86, '1'),
    (78, 87, '0'),
    (79, 88, '0'),
    (80, 89, '0'),
    (81, 90, '0'),
    (82, 91, '0'),
    (83, 92, '0'),
    (84, 93, '0'),
    (85, 94, '0'),
    (86, 95, '0'),
    (87, 96, '0'),
    (88, 97, '0'),
    (89, 98, '0'),
    (90, 99, '0'),
    (91, 100, '0'),
    (92, 101, '0'),
    (93, 102, '0'),
    (94, 103, '0'),
    (95, 104, '0'),
    (96, 105, '0'),
    (97, 106, '0'),
    (98, 107, '0'),
    (99, 108, '0'),
    (100, 109, '0'),
    (101, 110, '0'),
    (102, 112, '0'),
    (103, 113, '0'),
    (104, 114, '0'),
    (105, 115, '0'),
    (106, 116, '0'),
    (107, 117, '0'),
    (108, 118, '6'),
    (109, 119, '0'),
    (110, 120, '0'),
    (111, 121, '0'),
    (112, 122, '0'),
    (113, 124, '0'),
    (114, 125, '0'),
    (115, 126, '0'),
    (116, 127, '0'),
    (117, 128, '0'),
    (118, 129, '0'),
    (119, 130, '0'),
    (120, 131, '0'),
    (121, 132, '0'),
    (122, 133, '0'),
    (123, 134, '0'),
    (124, 135, '0'),
    (125, 136, '0'),
    (126, 137, '0'),
    (127, 138, '0'),
    (128, 139, '0'),
    (129, 140, '0'),
    (130, 141, '0'),
    (131, 142, '0'),
    (132, 143, '0'),
    (133, 144, '0'),
    (134, 145, '0'),
    (135, 146, '0'),
    (136, 147, '0'),
    (137, 148, '0'),
    (138, 149, '0'),
    (139, 150, '0'),
    (140, 151, '0'),
    (141, 152, '0');
-- 159 as the one-shot upgrade that introduces it writes it.
INSERT INTO M_SYSPARAM (SYSPARAMID, PARAMNUMBER, PARAMVALUE, DEFAULTVALUE, PARAMGROUP, PARAMMAXVALUE, PARAMMINVALUE,
                        PARAMTYPE, PARAMNAME) VALUES
    (142, 159, '1', 1, 2, 2, 1, 1, 'MOD_DefaultSetupPriority');
INSERT INTO M_INTERPARAM (INTERPARAMID, PARAMNUMBER, PARAMVALUE) VALUES
    (1, 0, '0'),
    (2, 1, '0'),
    (3, 2, '0'),
    (4, 3, '0'),
    (5, 4, '0'),
    (6, 5, '0'),
    (7, 6, '0'),
    (8, 7, '0'),
    (9, 8, '0'),
    (10, 10, '0'),
    (11, 11, '0');
-- The texts the one-shot steps write for system parameter 159 and label type 6,
-- so that a new database holds what an upgraded one does. The descriptions of
-- 159 break their lines with a carriage return and a line feed, as the step
-- writes them: the carriage returns stand in this file as they are
-- (.gitattributes keeps them).
INSERT INTO M_SYSPARAMTYPE (SYSPARAMTYPEID, TYPENUMBER, TYPELANGUAGE, TYPENAME, TYPEDESCRIPTION) VALUES
    (1, 159, 'CSY', 'MOD_DefaultSetupPriority', 'Define the setup order to use when computing the setup times.

1: state to state, state to default, default to state, default to default (Zentrova style)
2: state to state, default to state, state to defaul, default to default (VESKO style)'),
    (2, 159, 'DAN', 'MOD_DefaultSetupPriority', 'Define the setup order to use when computing the setup times.

1: state to state, state to default, default to state, default to default (Zentrova style)
2: state to state, default to state, state to defaul, default to default (VESKO style)'),
    (3, 159, 'DEU', 'MOD_DefaultSetupPriority', 'Define the setup order to use when computing the setup times.

1: state to state, state to default, default to state, default to default (Zentrova style)
2: state to state, default to state, state to defaul, default to default (VESKO style)'),
    (4, 159, 'ENU', 'MOD_DefaultSetupPriority', 'Define the setup order to use when computing the setup times.

1: state to state, state to default, default to state, default to default (Zentrova style)
2: state to state, default to state, state to defaul, default to default (VESKO style)'),
    (5, 159, 'ESP', 'MOD_DefaultSetupPriority', 'Define the setup order to use when computing the setup times.

1: state to state, state to default, default to state, default to default (Zentrova style)
2: state to state, default to state, state to defaul, default to default (VESKO style)'),
    (6, 159, 'FRA', 'MOD_DefaultSetupPriority', 'Define the setup order to use when computing the setup times.

1: state to state, state to default, default to state, default to default (Zentrova style)
2: state to state, default to state, state to defaul, default to default (VESKO style)'),
    (7, 159, 'JPN', 'MOD_DefaultSetupPriority', 'Define the setup order to use when computing the setup times.

1: state to state, state to default, default to state, default to default (Zentrova style)
2: state to state, default to state, state to defaul, default to default (VESKO style)'),
    (8, 159, 'NLD', 'MOD_DefaultSetupPriority', 'Define the setup order to use when computing the setup times.

1: state to state, state to default, default to state, default to default (Zentrova style)
2: state to state, default to state, state to defaul, default to default (VESKO style)'),
    (9, 159, 'PTB', 'MOD_DefaultSetupPriority', 'Define the setup order to use when computing the setup times.

1: state to state, state to default, default to state, default to default (Zentrova style)
2: state to state, default to state, state to defaul, default to default (VESKO style)');
-- The names by which clients read and set the system parameters that the
-- library reads (BRGetParameter, BRSetParameter), with what their values do.
INSERT INTO M_SYSPARAMTYPE (SYSPARAMTYPEID, TYPENUMBER, TYPELANGUAGE, TYPENAME, TYPEDESCRIPTION) VALUES
    (10, 36, 'ENU', 'MOD_SuccessorQty', '0: each step of a generated MO takes the quantity of its own block; not 0: quantities pass from the first blocks of the routing to their successors.'),
    (11, 37, 'ENU', 'MOD_QtyRounding', 'How quantities are rounded: 0 not at all, 1 up, 2 to the nearest, 3 down.'),
    (12, 54, 'ENU', 'MOD_ProductionSide', 'What reported work realises of production: 0 production rows from the to-produce rows, 1 the to-produce rows only, other values neither; at 2 a realised transaction without RemainingQty also keeps the forecast it consumes.'),
    (13, 55, 'ENU', 'MOD_StepIncrement', 'Increment between the step numbers of an MO (10: 10, 20, 30); below 1 step numbering is refused.'),
    (14, 56, 'ENU', 'MOD_CodeWidth', 'Width to which the counter of a generated code is padded with zeros.'),
    (15, 57, 'ENU', 'MOD_NegativeQty', 'What a quantity that would become negative causes: 0 nothing, 1 a warning, 2 an error.'),
    (16, 58, 'ENU', 'MOD_FutureSeconds', 'Seconds beyond the current time by which a realised transaction or a reported work team may be dated.'),
    (17, 67, 'ENU', 'MOD_MoveLimitDate', 'Date-time (seconds since 1970) from which the schedule is frozen: a step scheduled from then on may not be moved by a user to a date from then on; 2147483647: no limit.'),
    (18, 77, 'ENU', 'MOD_PredecessorQtyCheck', 'Work reported on a step that is not a count point beyond what its least advanced predecessor processed: 0 not checked, 1 a warning, other values an error.'),
    (19, 78, 'ENU', 'MOD_RscTreeLevel', 'Depth of the organisation tree, 0 to 3: from 1 every resource is in a work centre, from 2 every work centre in a department, at 3 every department in an area.'),
    (20, 86, 'ENU', 'MOD_TerminalBlocks', 'Most terminal operation blocks (an alternative group counts once) that the routing of a process may end in; 0 refuses every routing.'),
    (21, 96, 'ENU', 'MOD_MOCodeFromCOLine', 'Not 0: the MO of a made-to-order customer-order line is coded after its order and line number (A17-3) and renamed when either changes.'),
    (22, 97, 'ENU', 'MOD_NewItemUOM', 'Code of the unit of measure of the item that the post of a process without item makes (MOD_CreateProcessItem).'),
    (23, 102, 'ENU', 'MOD_CrossRefBinding', '2: the cross references of a customer or supplier, when it has any, limit the items that its order lines may name; other values: no limit.'),
    (24, 107, 'ENU', 'MOD_OverReject', 'Rejections reported beyond a step''s forecast reject: 0 ignored, 1 counted (taking some back warns), 2 also restart the step''s predecessors for the excess.'),
    (25, 108, 'ENU', 'MOD_ShortEndAdjust', 'A step that ends short reduces the steps downstream: 0 no, 1 yes with a warning, other values yes.'),
    (26, 109, 'ENU', 'MOD_OverProduction', 'Over-production of a step increases the steps downstream: 0 no, 1 yes with a warning, other values yes.'),
    (27, 110, 'ENU', 'MOD_SupplierChoice', 'How an item''s supplier is chosen among its cross references: 0 the default supplier, 1 the shortest lead time, 2 the lowest cost, 3 the lowest cost of those in time.'),
    (28, 112, 'ENU', 'MOD_CODeliveryCheck', 'Delivered quantity of a customer-order line beyond its quantity plus or minus MOD_CODeliveryTolerance: 0 not checked, 1 a warning, other values an error.'),
    (29, 113, 'ENU', 'MOD_CODeliveryTolerance', 'Fraction of a customer-order line''s quantity by which its delivered quantity may differ (0.1: 10 %).'),
    (30, 114, 'ENU', 'MOD_POReceiptCheck', 'Received quantity of a purchase-order line beyond its quantity plus or minus MOD_POReceiptTolerance: 0 not checked, 1 a warning, other values an error.'),
    (31, 115, 'ENU', 'MOD_POReceiptTolerance', 'Fraction of a purchase-order line''s quantity by which its received quantity may differ (0.1: 10 %).'),
    (32, 118, 'ENU', 'MOD_DecimalPrecision', 'Number of decimals below which a quantity counts as zero.'),
    (33, 119, 'ENU', 'MOD_StockCoverSpan', 'Seconds: stock on hand covers a linked sub-assembly only when the consuming step ends within that span of the transaction date; 0 or less never.'),
    (34, 122, 'ENU', 'MOD_FirmAllocCheck', 'A delivery or consumption beyond the firm allocation of its demand: 0 not checked, 1 a warning, 2 an error.'),
    (35, 124, 'ENU', 'MOD_DeleteOwnOperations', 'Not 0: deleting a process deletes the operations that only its blocks use, and only a block that still exists keeps an operation from being deleted.'),
    (36, 125, 'ENU', 'MOD_ZQVInterface', 'Not 0: the ZQV interface keeps the plant''s data: quantity work and item rules are left to it, qualified teams may not require tools, and step numbers come from the blocks'' codes.'),
    (37, 126, 'ENU', 'MOD_ReportPredecessors', 'Not 0: work reported on a count-point step is reported on its unfinished predecessors too, and MOD_PredecessorQtyCheck spares count points.'),
    (38, 128, 'ENU', 'MOD_CountPointPredecessors', 'Not 0: work reported on a step needs reported work on each of its count-point predecessors.'),
    (39, 129, 'ENU', 'MOD_CreateProcessItem', 'Not 0: a new process may come without item, and its post makes one coded as the process, in the unit MOD_NewItemUOM.'),
    (40, 131, 'ENU', 'MOD_COLineMOQtyFree', '0: the quantity to process of an MO made for a customer-order line may not be changed; not 0: it may.'),
    (41, 133, 'ENU', 'MOD_MTOOverDelivery', 'Delivery of a made-to-order line beyond what its MO processed: 1 a warning, 2 an error, other values allowed.'),
    (42, 135, 'ENU', 'MOD_StepNumberFromCode', 'Not 0: the steps of a generated MO are numbered from the codes of their operation blocks, as under MOD_ZQVInterface.'),
    (43, 136, 'ENU', 'MOD_ToolRework', 'Rework count (ToolRework) that a resource starts with.'),
    (44, 140, 'ENU', 'MOD_ToolSetups', '1: reported work stores the current setups of tools (resource type 2) as well as those of machines.'),
    (45, 142, 'ENU', 'MOD_DeleteLastProcess', 'Not 0: deleting the last MO of a process deletes the process too.'),
    (46, 143, 'ENU', 'MOD_MergeBOMLines', 'Overlapping BOM lines of one item in a block: 0 refused, 1 merged with a warning, other values merged.'),
    (47, 147, 'ENU', 'MOD_TeamCapacity', '1: each qualified team of a batching operation has a capacity of its own (CapacityUsed at least 1); 0: the teams'' rates must agree, and the import tool copies a team''s CapacityUsed into the operation.'),
    (48, 149, 'ENU', 'MOD_ZQVClient', 'Not 0: the ZQV client may connect, and the quantities of MOs and their steps are left to it.'),
    (49, 151, 'ENU', 'MOD_OverProductionWhileOpen', 'Not 0: over-production increases the steps downstream (MOD_OverProduction) even while the step has quantity left to process.');
INSERT INTO M_LABELTYPE (LABELTYPEID, TYPENUMBER, TYPELANGUAGE, TYPENAME, TYPEDESCRIPTION) VALUES
    (1, 6, 'CSY', 'LBL_ITEM', 'Item'),
    (2, 6, 'DAN', 'LBL_ITEM', 'Item'),
    (3, 6, 'DEU', 'LBL_ITEM', 'Item'),
    (4, 6, 'ENU', 'LBL_ITEM', 'Item'),
    (5, 6, 'ESP', 'LBL_ITEM', 'Item'),
    (6, 6, 'FRA', 'LBL_ITEM', 'Item'),
    (7, 6, 'JPN', 'LBL_ITEM', 'Item'),
    (8, 6, 'NLD', 'LBL_ITEM', 'Item'),
    (9, 6, 'PTB', 'LBL_ITEM', 'Item');
-- What an item's ItemType and RcmType values mean.
INSERT INTO M_ITEMTYPE (ITEMTYPEID, TYPENUMBER, TYPELANGUAGE, TYPEDESCRIPTION) VALUES
    (1, 0, 'ENU', 'Manufactured'),
    (2, 1, 'ENU', 'Purchased'),
    (3, 2, 'ENU', 'Manufactured or purchased');
INSERT INTO M_RCMTYPE (RCMTYPEID, TYPENUMBER, TYPELANGUAGE, TYPEDESCRIPTION) VALUES
    (1, 0, 'ENU', 'No recommendation'),
    (2, 1, 'ENU', 'Manufacturing order by net requirement'),
    (3, 2, 'ENU', 'Manufacturing order by stock level'),
    (4, 3, 'ENU', 'Purchase by net requirement'),
    (5, 4, 'ENU', 'Purchase by stock level');
-- What a setup class's GradationType values mean; the scheduling engine
-- gives them their effect.
INSERT INTO M_GRADATIONTYPE (GRADATIONTYPEID, TYPENUMBER, TYPELANGUAGE, TYPEDESCRIPTION) VALUES
    (1, 0, 'ENU', 'Gradation type 0'),
    (2, 1, 'ENU', 'Gradation type 1'),
    (3, 2, 'ENU', 'Gradation type 2'),
    (4, 3, 'ENU', 'Gradation type 3');
-- What a resource's RscType and a resource model's RscModelType values mean.
INSERT INTO M_RSCTYPE (RSCTYPEID, TYPENUMBER, TYPELANGUAGE, TYPEDESCRIPTION) VALUES
    (1, 0, 'ENU', 'Machine'),
    (2, 1, 'ENU', 'Employee'),
    (3, 2, 'ENU', 'Tool');
INSERT INTO M_RSCMODELTYPE (RSCMODELTYPEID, TYPENUMBER, TYPELANGUAGE, TYPEDESCRIPTION) VALUES
    (1, 0, 'ENU', 'Machine'),
    (2, 1, 'ENU', 'Employee'),
    (3, 2, 'ENU', 'Tool');
-- What an operation's DelayType values mean; the scheduling engine gives
-- them their effect.
INSERT INTO M_DELAYTYPE (DELAYTYPEID, TYPENUMBER, TYPELANGUAGE, TYPEDESCRIPTION) VALUES
    (1, 0, 'ENU', 'Delay type 0'),
    (2, 1, 'ENU', 'Delay type 1'),
    (3, 2, 'ENU', 'Delay type 2'),
    (4, 3, 'ENU', 'Delay type 3');
-- What an operation's OprType values mean.
INSERT INTO M_OPRTYPE (OPRTYPEID, TYPENUMBER, TYPELANGUAGE, TYPEDESCRIPTION) VALUES
    (1, 0, 'ENU', 'Standard rate'),
    (2, 1, 'ENU', 'Fixed duration'),
    (3, 2, 'ENU', 'Synchronised batching');
-- What a resource model list member's WorkType values mean; the scheduling
-- engine gives them their effect.
INSERT INTO M_WORKTYPE (WORKTYPEID, TYPENUMBER, TYPELANGUAGE, TYPEDESCRIPTION) VALUES
    (1, 0, 'ENU', 'Work type 0'),
    (2, 1, 'ENU', 'Work type 1'),
    (3, 2, 'ENU', 'Work type 2');
-- What an operation block's MultiplierType values mean.
INSERT INTO M_MULTIPLIERTYPE (MULTIPLIERTYPEID, TYPENUMBER, TYPELANGUAGE, TYPEDESCRIPTION) VALUES
    (1, 0, 'ENU', 'Multiplier type 0'),
    (2, 1, 'ENU', 'Multiplier type 1');
-- What a BOM line's BOMItemType, ConsumptionType and AltSelType values mean;
-- the scheduling engine gives the consumption and selection types their effect.
INSERT INTO M_BOMITEMTYPE (BOMITEMTYPEID, TYPENUMBER, TYPELANGUAGE, TYPEDESCRIPTION) VALUES
    (1, 0, 'ENU', 'Consumed'),
    (2, 1, 'ENU', 'Produced'),
    (3, 2, 'ENU', 'Consumed as a linked sub-assembly');
INSERT INTO M_CONSUMPTIONTYPE (CONSUMPTIONTYPEID, TYPENUMBER, TYPELANGUAGE, TYPEDESCRIPTION) VALUES
    (1, 0, 'ENU', 'Consumption type 0'),
    (2, 1, 'ENU', 'Consumption type 1'),
    (3, 2, 'ENU', 'Consumption type 2');
INSERT INTO M_ALTSELTYPE (ALTSELTYPEID, TYPENUMBER, TYPELANGUAGE, TYPEDESCRIPTION) VALUES
    (1, 0, 'ENU', 'Selection type 0'),
    (2, 1, 'ENU', 'Selection type 1');
-- What a transaction's TransactionType values mean: odd types are planned,
-- even types done.
INSERT INTO M_TRANSACTIONTYPE (TRANSACTIONTYPEID, TYPENUMBER, TYPELANGUAGE, TYPEDESCRIPTION) VALUES
    (1, 0, 'ENU', 'Adjustment'),
    (2, 1, 'ENU', 'To receive'),
    (3, 2, 'ENU', 'Receipt'),
    (4, 3, 'ENU', 'To deliver'),
    (5, 4, 'ENU', 'Delivery'),
    (6, 5, 'ENU', 'To consume'),
    (7, 6, 'ENU', 'Consumption'),
    (8, 7, 'ENU', 'To produce'),
    (9, 8, 'ENU', 'Production');
-- What a firm allocation's FirmAllocType values mean.
INSERT INTO M_FIRMALLOCTYPE (FIRMALLOCTYPEID, TYPENUMBER, TYPELANGUAGE, TYPEDESCRIPTION) VALUES
    (1, 0, 'ENU', 'Firm allocation type 0'),
    (2, 1, 'ENU', 'Firm allocation type 1'),
    (3, 2, 'ENU', 'Made to order'),
    (4, 3, 'ENU', 'Linked sub-assembly');
-- What an alternative step group's AltMOSType values mean; only 2 fixes the route.
INSERT INTO M_ALTMOSTYPE (ALTMOSTYPEID, TYPENUMBER, TYPELANGUAGE, TYPEDESCRIPTION) VALUES
    (1, 0, 'ENU', 'Route open'),
    (2, 1, 'ENU', 'Route open, chosen'),
    (3, 2, 'ENU', 'Route fixed');
-- What a step group's MOStepGroupType values mean: 0 orders its steps by
-- the routing, 2 and 3 batch unordered steps, 3 with the group's operation.
INSERT INTO M_MOSTEPGROUPTYPE (MOSTEPGROUPTYPEID, TYPENUMBER, TYPELANGUAGE, TYPEDESCRIPTION) VALUES
    (1, 0, 'ENU', 'Sequence'),
    (2, 1, 'ENU', 'Free'),
    (3, 2, 'ENU', 'Batch'),
    (4, 3, 'ENU', 'Fixed batch');
-- What an MO's MOStatus values mean: 0 to 3 and 10 not started, 4 to 8 in
-- process, 9 completed.
INSERT INTO M_MOSTATUS (MOSTATUSID, STATUSNUMBER, STATUSLANGUAGE, STATUSDESCRIPTION) VALUES
    (1, 0, 'ENU', 'Not started 0'),
    (2, 1, 'ENU', 'Not started 1'),
    (3, 2, 'ENU', 'Not started 2'),
    (4, 3, 'ENU', 'Not started 3'),
    (5, 4, 'ENU', 'In process 4'),
    (6, 5, 'ENU', 'In process 5'),
    (7, 6, 'ENU', 'In process 6'),
    (8, 7, 'ENU', 'In process 7'),
    (9, 8, 'ENU', 'In process 8'),
    (10, 9, 'ENU', 'Completed'),
    (11, 10, 'ENU', 'Not started 10');
-- What an MO step's MOStepStatus values mean: 0, 1, 2 and 7 not started, 3 to
-- 5 in process, 6 completed.
INSERT INTO M_MOSTEPSTATUS (MOSTEPSTATUSID, STATUSNUMBER, STATUSLANGUAGE, STATUSDESCRIPTION) VALUES
    (1, 0, 'ENU', 'Not started 0'),
    (2, 1, 'ENU', 'Not started 1'),
    (3, 2, 'ENU', 'Not started 2'),
    (4, 3, 'ENU', 'In process 3'),
    (5, 4, 'ENU', 'In process 4'),
    (6, 5, 'ENU', 'In process 5'),
    (7, 6, 'ENU', 'Completed'),
    (8, 7, 'ENU', 'Not started 7');
-- What a customer order's COHeaderStatus values mean: its lines' statuses
-- taken together.
INSERT INTO M_COHEADERSTATUS (COHEADERSTATUSID, STATUSNUMBER, STATUSLANGUAGE, STATUSDESCRIPTION) VALUES
    (1, 0, 'ENU', 'Nothing delivered'),
    (2, 1, 'ENU', 'Partly delivered'),
    (3, 2, 'ENU', 'Nothing left to deliver');
-- What a customer-order line's COLineItemStatus values mean.
INSERT INTO M_COLINEITEMSTATUS (COLINEITEMSTATUSID, STATUSNUMBER, STATUSLANGUAGE, STATUSDESCRIPTION) VALUES
    (1, 0, 'ENU', 'Nothing delivered'),
    (2, 1, 'ENU', 'Partly delivered'),
    (3, 2, 'ENU', 'Nothing left to deliver');
-- What a purchase order's POHeaderStatus values mean.
INSERT INTO M_POHEADERSTATUS (POHEADERSTATUSID, STATUSNUMBER, STATUSLANGUAGE, STATUSDESCRIPTION) VALUES
    (1, 0, 'ENU', 'Nothing received'),
    (2, 1, 'ENU', 'Partly received'),
    (3, 2, 'ENU', 'Nothing left to receive');
-- What a purchase-order line's POLineItemStatus values mean.
INSERT INTO M_POLINEITEMSTATUS (POLINEITEMSTATUSID, STATUSNUMBER, STATUSLANGUAGE, STATUSDESCRIPTION) VALUES
    (1, 0, 'ENU', 'Nothing received'),
    (2, 1, 'ENU', 'Partly received'),
    (3, 2, 'ENU', 'Nothing left to receive');
-- What a scheduled work team's TeamStatus values mean; a team in status 0 has
-- no quantity.
INSERT INTO M_TEAMSTATUS (TEAMSTATUSID, STATUSNUMBER, STATUSLANGUAGE, STATUSDESCRIPTION) VALUES
    (1, 0, 'ENU', 'Team status 0'),
    (2, 1, 'ENU', 'Team status 1');
-- What a scheduled constraint's ConstraintType values mean: 1 to 3 are caused
-- by a resource, 4 and 12 by another MO step, 5 to 11 by an item.
INSERT INTO M_CONSTRAINTTYPE (CONSTRAINTTYPEID, TYPENUMBER, TYPELANGUAGE, TYPEDESCRIPTION) VALUES
    (1, 1, 'ENU', 'Resource constraint 1'),
    (2, 2, 'ENU', 'Resource constraint 2'),
    (3, 3, 'ENU', 'Resource constraint 3'),
    (4, 4, 'ENU', 'MO step constraint 4'),
    (5, 5, 'ENU', 'Item constraint 5'),
    (6, 6, 'ENU', 'Item constraint 6'),
    (7, 7, 'ENU', 'Item constraint 7'),
    (8, 8, 'ENU', 'Item constraint 8'),
    (9, 9, 'ENU', 'Item constraint 9'),
    (10, 10, 'ENU', 'Item constraint 10'),
    (11, 11, 'ENU', 'Item constraint 11'),
    (12, 12, 'ENU', 'MO step constraint 12');
-- What a temporary allocation's TempAllocType values mean; the scheduling engine writes them.
INSERT INTO M_TEMPALLOCTYPE (TEMPALLOCTYPEID, TYPENUMBER, TYPELANGUAGE, TYPEDESCRIPTION) VALUES
    (1, 0, 'ENU', 'Temporary allocation type 0'),
    (2, 1, 'ENU', 'Temporary allocation type 1'),
    (3, 2, 'ENU', 'Temporary allocation type 2');
-- The next free IDs of the tables seeded above.
INSERT INTO M_SEQUENCE (TABLENAME, CURVAL) VALUES
    ('M_SYSPARAM', 143),
    ('M_INTERPARAM', 12),
    ('M_NOTE', 1),
    ('M_SYSPARAMTYPE', 50),
    ('M_LABELTYPE', 10);
-- The tables of business objects, empty: their IDs start at 1.
INSERT INTO M_SEQUENCE (TABLENAME, CURVAL) VALUES
    ('M_UOMCLASS', 1),
    ('M_UOMSYSTEM', 1),
    ('M_UOM', 1),
    ('M_ITEMCLASS', 1),
    ('M_ITEM', 1),
    ('M_MO', 1),
    ('M_COLINEITEM', 1),
    ('M_POLINEITEM', 1),
    ('M_BOMITEM', 1),
    ('M_TRANSACTION', 1),
    ('M_LOCK', 1),
    ('M_SCHMONITOR', 1),
    ('M_LVLMONITOR', 1),
    ('M_RCMMONITOR', 1),
    ('M_SCHWORKTEAM', 1),
    ('M_SCHCONSTRAINT', 1),
    ('M_TEMPALLOCATION', 1),
    ('M_USERMOSTEPMOVE', 1),
    ('M_MOSTEPGROUP', 1),
    ('M_MOSTEPGROUPSP', 1),
    ('M_MOSTEP', 1),
    ('M_ALTMOSTEPGROUP', 1),
    ('M_ALTMOSTEPROUTE', 1),
    ('M_ALTMOSTEP', 1),
    ('M_ALTMOSSUCCPRED', 1),
    ('M_ALTTRANSACTION', 1),
    ('M_MOSTEPSUCCPRED', 1),
    ('M_INDVISMOSTEP', 1),
    ('M_FIRMALLOCATION', 1);
-- Processes, their operation blocks and the alternate items of BOM lines.
INSERT INTO M_SEQUENCE (TABLENAME, CURVAL) VALUES
    ('M_PROCESS', 1),
    ('M_OPERATIONBLOCK', 1),
    ('M_BOMALTITEM', 1);
-- The orders' tables, empty: their IDs start at 1.
INSERT INTO M_SEQUENCE (TABLENAME, CURVAL) VALUES
    ('M_SUPPLIER', 1),
    ('M_CUSTOMER', 1),
    ('M_COHEADER', 1),
    ('M_POHEADER', 1),
    ('M_CROSSREFSUP', 1),
    ('M_CROSSREFCUST', 1),
    ('M_PURCHASERCM', 1),
    ('M_MOCHANGERCM', 1),
    ('M_POCHANGERCM', 1),
    ('M_LVLCONSTRAINT', 1),
    ('M_LVLWORKTEAM', 1);
-- M_LOGTABLECFG starts empty: every connect adds a row, logging nothing, for the
-- table of each business object type the library knows.
